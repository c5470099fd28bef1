// The scanner's start conditions (DEFINE_DATA, IN_NUMBER_DEF, ...), as the
// rule file declares them, for the code that decides where scanning goes on.
#pragma once

#define YY_HEADER_EXPORT_START_CONDITIONS 1
#include "tplc_scanner.h"
