#include "driver/streams.h"

namespace driver {

FILE* open_stream(const char* name) {
    FILE* stream = std::fopen(name, "w+");
    if (stream) std::setvbuf(stream, nullptr, _IOFBF, 1 << 16);
    return stream;
}

}  // namespace driver
