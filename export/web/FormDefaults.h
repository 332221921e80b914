// What the export page's form needs to know of the tool: its defaults and
// ranges, so that the page writes none of those numbers down itself.
#pragma once

extern "C" {

// A JSON object (UTF-8) that lives as long as the program: the defaults of
// --tage (and its largest value), --groesse, --jeder and --tempo, the number
// of loops without --bis and the years that --von and --bis allow.
const char* export_form_defaults();
}
