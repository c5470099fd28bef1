#include "lsp/outline.h"

namespace lsp {

const tplc::Section* section_at(const tplc::Outline& outline, std::size_t line) {
    long long number = static_cast<long long>(line) + 1;
    const tplc::Section* found = nullptr;
    for (const tplc::Section& section : outline.sections)
        if (section.first_line <= number && number <= section.last_line) found = &section;
    return found;
}

const tplc::Declaration* declaration_named(const tplc::Outline& outline, std::string_view name) {
    for (const tplc::Declaration& d : outline.declarations)
        if (d.name == name) return &d;
    return nullptr;
}

const tplc::Function* function_named(const tplc::Outline& outline, std::string_view name) {
    for (const tplc::Function& f : outline.functions)
        if (f.name == name) return &f;
    return nullptr;
}

bool is_data_section(const tplc::Section& section) { return section.header == "DATA_SECTION"; }
bool is_parameter_section(const tplc::Section& section) { return section.header == "PARAMETER_SECTION"; }

}  // namespace lsp
