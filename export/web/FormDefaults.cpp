/*
 * Builds the form's numbers as JSON from a default request and the tool's own constants, so a
 * changed default reaches the page by itself.
 */
#include "export/web/FormDefaults.h"

#include "export/Arguments.h"
#include "sky/Calendar.h"

#include <string>

namespace {

// The name goes in unescaped, so it must hold no quotes or backslashes.
std::string Field(const char* name, int value) {
    return std::string("\"") + name + "\":" + std::to_string(value);
}

}  // namespace

const char* export_form_defaults() {
    // Built on the first call; being static, it keeps the returned pointer valid.
    static const std::string json = [] {
        const ExportRequest defaults;
        return "{" + Field("tage", defaults.Days) + "," + Field("maxTage", MaxDays) + "," +
               Field("breite", defaults.Width) + "," + Field("hoehe", defaults.Height) + "," +
               Field("jeder", defaults.Every) + "," + Field("tempo", defaults.Tempo) + "," +
               Field("schleifen", NextLoops) + "," + Field("erstesJahr", sky::FirstYear) + "," +
               Field("letztesJahr", sky::LastYear) + "}";
    }();
    return json.c_str();
}
