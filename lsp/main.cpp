// tplc-lsp: the language server for templates, on standard input and output.
#include "lsp/server.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("tplc-lsp %s\n", TPLC_VERSION);
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "usage: tplc-lsp [--help | --version | [--stdio] [-- TPLC-OPTION...]]\n"
            "The language server for templates (NAME.tpl): speaks the Language Server Protocol\n"
            "on standard input and output. Start it from the editor's client configuration.\n"
            "The options after -- are tplc's, as the build gives them (tplc-lsp -- -relaxed).\n");
        return 0;
    }
    // Some clients name the transport, before or after the translator's
    // options; standard input and output is the only one.
    std::vector<std::string> translator;
    bool after_separator = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stdio") == 0) continue;
        if (!after_separator && std::strcmp(argv[i], "--") == 0) {
            after_separator = true;
            continue;
        }
        if (!after_separator) {
            std::fprintf(stderr, "tplc-lsp: unknown argument '%s'; tplc-lsp takes --help or --version\n", argv[i]);
            return 2;
        }
        translator.emplace_back(argv[i]);
    }
    tplc::Options options;
    std::string refused;
    if (!tplc::read_options(translator, options, &refused)) {
        std::fprintf(stderr, "tplc-lsp: '%s' is no option of a translation; after -- come tplc's options, as -relaxed\n",
                     refused.c_str());
        return 2;
    }
    std::ios::sync_with_stdio(false);
#if defined(__GLIBC__)
    // The server lives as long as the editor and holds a document's text,
    // its lines and its outline, each one large block: those blocks are
    // mapped on their own and go back to the system when freed, rather
    // than leaving holes in the heap that the next message's blocks do not
    // fit (glibc would otherwise raise the bar for such blocks to the
    // largest it has freed).
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024);
#endif
    lsp::Server server(options);
    return server.run(std::cin, std::cout);
}
