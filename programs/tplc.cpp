// tplc: translates a model template NAME.tpl into NAME.cpp and NAME.htp.
#include "api/translation.h"

int main(int argc, char* argv[]) { return tplc::run_command_line(argc, argv).status; }
