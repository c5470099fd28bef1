// Which sections have been seen, and which declaration section is open.
// Only the section headers set and clear these.
#pragma once

namespace base {

struct SectionFlags {
    bool data_section_seen = false;
    bool data_section_open = false;
    bool parameter_section_seen = false;
    bool parameter_section_open = false;
    bool procedure_section_seen = false;
    bool initialization_section_seen = false;
    bool preliminary_calcs_section_seen = false;
    bool report_section_seen = false;
    bool final_section_seen = false;
    bool runtime_section_seen = false;
    bool between_phases_section_seen = false;
    bool slave_section_seen = false;
    bool globals_section_seen = false;
    bool top_of_main_section_seen = false;
};

}  // namespace base
