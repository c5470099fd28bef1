// The road of a small template through the translator, whole files compared.
#include "tests/e2e/expected_text.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

namespace {

namespace expected = e2e::expected;

// Each declaration shows up twice, as a class member in m.htp and as an allocate call in m.cpp.
TEST(Smoke, SmallTemplateTranslates) {
    e2e::Case c;
    c.name = "small template";
    c.tpl = e2e::minimal("  init_int n\n", "  init_number a\n", "  f=square(a);\n");
    // The objective f comes from minimal, not from the arguments. The final "\n};\n" closes the
    // class at the end of input.
    const std::string header = expected::data_section_header() + "  data_int n;\n" +
                               expected::parameter_section_header() +
                               "  param_init_number a;\n  objective_function_value f;\n" +
                               expected::procedure_section_header() + "\n};\n";
    // The data constructor gets n, the parameter constructor a and then f, in template order. The
    // default closing follows the last code line because no optional section was given.
    const std::string output = expected::include_library + expected::include_header + expected::data_constructor() +
                               "  n.allocate(\"n\");\n}\n\n" + expected::parameter_constructor() +
                               "  a.allocate(\"a\");\n  f.allocate(\"f\");\n}\n\n" + expected::userfunction_head +
                               "  f=square(a);\n" + expected::default_closing + expected::main_head +
                               expected::entry_body(false) + "    return 0;\n}\n";
    // Exact matches on both files mean that any change to a shared text shows here.
    c.files = {{"m.htp", e2e::exact(header)}, {"m.cpp", e2e::exact(output)}};
    e2e::check(c);
}

}  // namespace
