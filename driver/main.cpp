// tplc: translates a model template NAME.tpl into NAME.cpp and NAME.htp.
#include "driver/output_files.h"
#include "driver/start_up.h"

#include <csignal>

int main(int argc, char* argv[]) {
    // A file size limit makes a write fail instead of killing the run, so
    // that a partial output file is removed and the failure reported.
    std::signal(SIGXFSZ, SIG_IGN);
    driver::install_signal_handlers();
    driver::start(argc, argv);
}
