/*
 * Turns a TOML text into a Wiring, or into one line that names the file and the line at fault.
 * Each section has a function that walks its keys through `keys`, checks the values with
 * `integer`, `number` and `table`, and adds them to the Wiring. These throw Mistake at the first
 * thing wrong, and parseWiring alone catches it, so no half-read Wiring reaches the caller.
 * Reading from disk is a thin step in front of the same parser.
 */
#include "wiring_file.h"

#include <toml++/toml.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "utf8_path.h"

namespace tq560::selftest {
namespace {

// A mistake in the file, at its line.
struct Mistake : std::runtime_error {
    // Takes the line from the node at fault; the other constructor is for a line already worked
    // out, as for an unknown key.
    Mistake(const toml::node& at, const std::string& what)
        : std::runtime_error(what), line(at.source().begin.line) {}
    Mistake(toml::source_index at, const std::string& what) : std::runtime_error(what), line(at) {}
    toml::source_index line;
};

// The bounds are inclusive. Callers cast the result to int where they need one, which loses
// nothing because the ranges they pass are small.
std::int64_t integer(const toml::node& node, const std::string& key, std::int64_t lo,
                     std::int64_t hi) {
    // value_exact does no conversion, so 3.0 is refused where 3 is meant.
    const auto value = node.value_exact<std::int64_t>();
    if (!value) throw Mistake(node, "\"" + key + "\" must be a whole number");
    if (*value < lo || *value > hi) {
        throw Mistake(node, "\"" + key + "\" is " + std::to_string(*value) + "; it must be " +
                                std::to_string(lo) + " to " + std::to_string(hi));
    }
    return *value;
}

double number(const toml::node& node, const std::string& key, double lo, double hi) {
    // Unlike `integer`, this converts: a voltage written as 5 is taken as 5.0.
    const auto value = node.value<double>();
    if (!value || !node.is_number()) throw Mistake(node, "\"" + key + "\" must be a number");
    // Written as a negated "inside the range" so that NaN, which TOML can spell, is refused. Every
    // comparison with NaN is false, so a test for "below or above" would let it through.
    if (!(*value >= lo && *value <= hi)) {
        // A stream prints the bounds briefly, "-10 to 10", where std::to_string would give
        // "-10.000000".
        std::ostringstream range;
        range << lo << " to " << hi;
        throw Mistake(node, "\"" + key + "\" must be " + range.str());
    }
    return *value;
}

// Returns a reference into the parsed document, valid only while parseWiring's `root` lives.
const toml::table& table(const toml::node& node, const std::string& key) {
    const toml::table* t = node.as_table();
    if (!t) throw Mistake(node, "\"" + key + "\" must be a table ([" + key + "])");
    return *t;
}

// The keys of `t`, each handed to `take`; a key it does not know is a mistake.
template <class Take>
void keys(const toml::table& t, const std::string& where, Take take) {
    // toml++ holds a table's keys sorted, so with several mistakes the one reported need not be
    // the first in the file.
    for (auto&& [key, node] : t) {
        const std::string name(key.str());
        // `take` returns false only for a key it does not know; a bad value under a known key
        // throws from inside it.
        if (!take(name, node)) {
            throw Mistake(
                key.source().begin.line ? key.source().begin.line : node.source().begin.line,
                "unknown key \"" + name + "\"" + where);
        }
    }
}

void digital(const toml::table& t, Wiring& w) {
    keys(t, " in [digital] (loops)", [&](const std::string& key, const toml::node& node) {
        if (key != "loops") return false;
        const toml::array* loops = node.as_array();
        if (!loops) throw Mistake(node, "\"loops\" must be a list of [output, input] pairs");
        // Each line may appear once on each side: [[0, 1], [2, 1]] stops at the second pair, as
        // input 1 is then looped twice. The same number on both sides, as in [3, 3], is fine.
        std::set<std::int64_t> inputs, outputs;
        for (const toml::node& pair : *loops) {
            const toml::array* p = pair.as_array();
            // The size check must come before the two get calls below, whose results are
            // dereferenced.
            if (!p || p->size() != 2) {
                throw Mistake(pair, "each loop must be [output, input], two line numbers");
            }
            const std::int64_t out = integer(*p->get(0), "output line", 0, 15);
            const std::int64_t in = integer(*p->get(1), "input line", 0, 15);
            if (!outputs.insert(out).second) {
                throw Mistake(pair, "digital output " + std::to_string(out) + " is looped twice");
            }
            if (!inputs.insert(in).second) {
                throw Mistake(pair, "digital input " + std::to_string(in) + " is looped twice");
            }
            w.digital.push_back({static_cast<int>(out), static_cast<int>(in)});
        }
        return true;
    });
}

void analog(const toml::node& node, Wiring& w) {
    const toml::array* list = node.as_array();
    if (!list || !list->is_array_of_tables()) {
        throw Mistake(node, "analog pairs are [[analog]] tables");
    }
    for (const toml::node& item : *list) {
        AnalogLoop loop;
        // A flag is needed because `output` defaults to 0, which is also a valid output, so the
        // value cannot show that the key was left out.
        bool hasOutput = false;
        keys(table(item, "analog"), " in [[analog]] (output, input, differential)",
             [&](const std::string& key, const toml::node& value) {
                 if (key == "output") {
                     loop.output = static_cast<int>(integer(value, key, 0, 1));
                     hasOutput = true;
                 } else if (key == "input") {
                     loop.singleEnded = static_cast<int>(integer(value, key, 0, 15));
                 } else if (key == "differential") {
                     loop.differential = static_cast<int>(integer(value, key, 0, 7));
                 } else {
                     return false;
                 }
                 return true;
             });
        if (!hasOutput) throw Mistake(item, "an [[analog]] pair needs its \"output\"");
        // Either one is enough, and a pair may give both, to be read in both modes.
        if (!loop.singleEnded && !loop.differential) {
            throw Mistake(item, "an [[analog]] pair needs an \"input\" or a \"differential\"");
        }
        w.analog.push_back(loop);
    }
}

void known(const toml::node& node, Wiring& w) {
    const toml::array* list = node.as_array();
    if (!list || !list->is_array_of_tables()) {
        throw Mistake(node, "known voltages are [[known]] tables");
    }
    for (const toml::node& item : *list) {
        KnownVoltage k;
        // Input 0 and 0 volts are both valid and both defaults, so flags record which keys were
        // given. The tolerance has none: left out, it keeps the struct's default of 10 mV.
        bool hasInput = false;
        bool hasVolts = false;
        keys(table(item, "known"), " in [[known]] (input, volts, tolerance_mv)",
             [&](const std::string& key, const toml::node& value) {
                 if (key == "input") {
                     k.input = static_cast<int>(integer(value, key, 0, 15));
                     hasInput = true;
                 } else if (key == "volts") {
                     k.volts = number(value, key, -10, 10);
                     hasVolts = true;
                 } else if (key == "tolerance_mv") {
                     k.toleranceMv = number(value, key, 0, 20000);
                 } else {
                     return false;
                 }
                 return true;
             });
        if (!hasInput || !hasVolts) {
            throw Mistake(item, "a [[known]] voltage needs its \"input\" and \"volts\"");
        }
        w.known.push_back(k);
    }
}

void limits(const toml::table& t, Limits& l) {
    keys(t,
         " in [limits] (offset_lsb, gain_percent, linearity_lsb, noise_lsb, scan_lsb, "
         "frequency_percent, count_percent)",
         [&](const std::string& key, const toml::node& value) {
             // Picks the field by key so that one range check serves them all. A key left out is
             // never visited and its limit keeps the default. A new limit needs a branch here and
             // its name in the message above.
             double* field = key == "offset_lsb"          ? &l.offsetLsb
                             : key == "gain_percent"      ? &l.gainPercent
                             : key == "linearity_lsb"     ? &l.linearityLsb
                             : key == "noise_lsb"         ? &l.noiseLsb
                             : key == "scan_lsb"          ? &l.scanLsb
                             : key == "frequency_percent" ? &l.frequencyPercent
                             : key == "count_percent"     ? &l.countPercent
                                                          : nullptr;
             if (!field) return false;
             *field = number(value, key, 0, 4096);
             return true;
         });
}

}  // namespace

WiringRead parseWiring(std::string_view text, const std::string& fileName) {
    Wiring w;
    // Overrides the struct's default of 1000, which belongs to the built-in cable. A file without
    // [counter] thus means no source is wired, and runSelfTest puts a skipped stage in the
    // counter's place.
    w.frequencyHz = 0;
    try {
        const toml::table root = toml::parse(text, fileName);
        // An empty text has no keys and passes, giving a Wiring with no loops, no known voltages
        // and the default limits.
        keys(root, " (digital, analog, known, counter, limits)",
             [&](const std::string& key, const toml::node& node) {
                 if (key == "digital") {
                     digital(table(node, key), w);
                 } else if (key == "analog") {
                     analog(node, w);
                 } else if (key == "known") {
                     known(node, w);
                 } else if (key == "counter") {
                     keys(table(node, key), " in [counter] (frequency)",
                          [&](const std::string& k, const toml::node& value) {
                              if (k != "frequency") return false;
                              // 0 is accepted and means the same as leaving the section out.
                              w.frequencyHz = integer(value, k, 0, 10000000);
                              return true;
                          });
                 } else if (key == "limits") {
                     limits(table(node, key), w.limits);
                 } else {
                     return false;
                 }
                 return true;
             });
    } catch (const toml::parse_error& e) {
        // Syntax errors found by the parser take the same form as mistakes in the content, such as
        // "bench.toml:12: " and the message.
        return {std::nullopt, fileName + ":" + std::to_string(e.source().begin.line) + ": " +
                                  std::string(e.description())};
    } catch (const Mistake& e) {
        return {std::nullopt, fileName + ":" + std::to_string(e.line) + ": " + e.what()};
    }
    return {w, ""};
}

WiringRead readWiringFile(const std::filesystem::path& file) {
    const std::string name = platform::utf8Of(file);
    // Binary, so that the parser gets the file's bytes without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, name + ": cannot be read"};
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, which does no harm: str() still gives an empty
    // string.
    text << in.rdbuf();
    // The parser only views this temporary string, which lives until the call returns; the Wiring
    // holds numbers and nothing that points into the text.
    return parseWiring(text.str(), name);
}

}  // namespace tq560::selftest
