// The road of a small template through the translator, whole files compared.
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

namespace {

TEST(Smoke, SmallTemplateTranslates) {
    e2e::Case c;
    c.name = "small template";
    c.tpl = e2e::minimal("  init_int n\n", "  init_number a\n", "  f=square(a);\n");
    c.files = e2e::success_files({{"m.cpp", e2e::contains({"#include <kestrin.h>\n\n#include <m.htp>\n\n",
                                                           "  n.allocate(\"n\");\n", "  a.allocate(\"a\");\n",
                                                           "  f=square(a);\n", "int main("})}});
    e2e::check(c);
}

}  // namespace
