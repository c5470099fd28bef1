// Writes the editor files and the language reference from the tables:
//
//   tplc_editor_files OUTPUT_DIR VERSION
//
// writes OUTPUT_DIR/tplc-template.5, OUTPUT_DIR/tpl.tmLanguage.json and
// OUTPUT_DIR/vim/syntax/tpl.vim (the directories must exist). Status 1
// when a file cannot be written.
#include "editors/generate/generators.h"

#include <cstdio>
#include <string>

namespace {

bool write_file(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "tplc_editor_files: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = std::fclose(file) == 0 && ok;
    if (!ok) std::fprintf(stderr, "tplc_editor_files: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "use: tplc_editor_files OUTPUT_DIR VERSION\n");
        return 1;
    }
    const std::string dir = argv[1];
    bool ok = write_file(dir + "/tplc-template.5", editors::manual_page(argv[2]));
    ok = write_file(dir + "/tpl.tmLanguage.json", editors::textmate_grammar()) && ok;
    ok = write_file(dir + "/vim/syntax/tpl.vim", editors::vim_syntax()) && ok;
    return ok ? 0 : 1;
}
