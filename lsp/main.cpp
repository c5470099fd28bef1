// tplc-lsp: the language server for templates, on standard input and output.
#include "lsp/server.h"

#include <cstdio>
#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("tplc-lsp %s\n", TPLC_VERSION);
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "usage: tplc-lsp [--help | --version | --stdio]\n"
            "The language server for templates (NAME.tpl): speaks the Language Server Protocol\n"
            "on standard input and output. Start it from the editor's client configuration.\n");
        return 0;
    }
    // Some clients name the transport; standard input and output is the only one.
    if (argc > 1 && std::strcmp(argv[1], "--stdio") != 0) {
        std::fprintf(stderr, "tplc-lsp: unknown argument '%s'; tplc-lsp takes --help or --version\n", argv[1]);
        return 2;
    }
    std::ios::sync_with_stdio(false);
    lsp::Server server;
    return server.run(std::cin, std::cout);
}
