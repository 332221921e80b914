// The names of the bright stars a loop of Venus or Mars may pass, and of the
// first-magnitude stars elsewhere, in the German spelling of star charts.
#include "sky/Stars.h"

#include <cstring>
#include <iterator>
#include <vector>

namespace sky {

namespace {

// One row of the name table. Bayer, Index and Constellation together are the key and must equal a
// catalogue entry's fields exactly: {"Alp", 2, "Lib"} needs an entry with index 2, and one with
// index 0 gets no name from it.
struct Name {
    const char* Bayer;
    int Index;
    const char* Constellation;
    const char* Text;
};

// clang-format off
constexpr Name Names[] = {
    {"Alp", 0, "CMa", "Sirius"}, {"Alp", 0, "Boo", "Arktur"},
    {"Alp", 0, "Lyr", "Wega"}, {"Alp", 0, "Aur", "Kapella"},
    {"Bet", 0, "Ori", "Rigel"}, {"Alp", 0, "CMi", "Prokyon"},
    {"Alp", 0, "Ori", "Beteigeuze"}, {"Alp", 0, "Aql", "Atair"},
    {"Alp", 0, "Tau", "Aldebaran"}, {"Alp", 0, "Sco", "Antares"},
    {"Alp", 0, "Vir", "Spica"}, {"Bet", 0, "Gem", "Pollux"},
    {"Alp", 0, "PsA", "Fomalhaut"}, {"Alp", 0, "Cyg", "Deneb"},
    {"Alp", 0, "Leo", "Regulus"}, {"Alp", 0, "Gem", "Kastor"},
    {"Gam", 0, "Ori", "Bellatrix"}, {"Bet", 0, "Tau", "Elnath"},
    {"Eps", 0, "Ori", "Alnilam"}, {"Zet", 0, "Ori", "Alnitak"},
    {"Del", 0, "Ori", "Mintaka"}, {"Kap", 0, "Ori", "Saiph"},
    {"Alp", 0, "Ari", "Hamal"}, {"Bet", 0, "Ari", "Sheratan"},
    {"Bet", 0, "Leo", "Denebola"}, {"Gam", 1, "Leo", "Algieba"},
    {"Del", 0, "Leo", "Zosma"}, {"Alp", 2, "Lib", "Zubenelgenubi"},
    {"Bet", 0, "Lib", "Zubeneschamali"}, {"Del", 0, "Sco", "Dschubba"},
    {"Bet", 1, "Sco", "Acrab"}, {"Lam", 0, "Sco", "Shaula"},
    {"Eps", 0, "Sgr", "Kaus Australis"}, {"Sig", 0, "Sgr", "Nunki"},
    {"Del", 0, "Cap", "Deneb Algedi"}, {"Alp", 2, "Cap", "Algedi"},
    {"Bet", 0, "Cap", "Dabih"}, {"Eta", 0, "Tau", "Alkyone"},
    {"Gam", 0, "Gem", "Alhena"}, {"Mu", 0, "Gem", "Tejat"},
    {"Eta", 0, "Gem", "Propus"}, {"Eps", 0, "Gem", "Mebsuta"},
    {"Alp", 0, "Cnc", "Acubens"}, {"Del", 0, "Cnc", "Asellus Australis"},
    {"Gam", 0, "Cnc", "Asellus Borealis"}, {"Alp", 0, "Cet", "Menkar"},
    {"Bet", 0, "Cet", "Diphda"}, {"Alp", 0, "Psc", "Alrescha"},
    {"Alp", 0, "Oph", "Rasalhague"}, {"Eta", 0, "Oph", "Sabik"},
    {"Alp", 0, "Hya", "Alphard"}, {"Alp", 0, "Peg", "Markab"},
    {"Bet", 0, "Peg", "Scheat"}, {"Gam", 0, "Peg", "Algenib"},
    {"Alp", 0, "And", "Alpheratz"}, {"Alp", 0, "Aqr", "Sadalmelik"},
    {"Bet", 0, "Aqr", "Sadalsuud"}, {"Eps", 0, "Vir", "Vindemiatrix"},
    {"Gam", 0, "Vir", "Porrima"}, {"Gam", 0, "Crv", "Gienah"},
    {"Bet", 0, "Crv", "Kraz"}, {"Alp", 0, "Ser", "Unukalhai"},
    {"Alp", 0, "Per", "Mirfak"}, {"Bet", 0, "Per", "Algol"},
};
// clang-format on

}  // namespace

// The catalogue lists some double stars (Kastor, Alnitak, Porrima) as two
// entries of one designation: the name goes to the brighter, listed first.
const char* ProperName(const CatalogueStar& star) {
    // Built on the first call and kept from then on, so later calls compare pointers instead of
    // strings. Slot k holds the catalogue star that Names[k] belongs to, so the two must stay in
    // the same order.
    static const std::vector<const CatalogueStar*> named = [] {
        std::vector<const CatalogueStar*> stars(std::size(Names), nullptr);
        // The catalogue has to be the outer loop: it runs brightest first and a filled slot is not
        // overwritten, so the first match keeps the name. A row that matches no entry leaves its
        // slot null.
        for (int i = 0; i < CatalogueStarCount; ++i)
            for (std::size_t k = 0; k < stars.size(); ++k)
                if (!stars[k] && Names[k].Index == CatalogueStars[i].Index &&
                    std::strcmp(Names[k].Bayer, CatalogueStars[i].Bayer) == 0 &&
                    std::strcmp(Names[k].Constellation, CatalogueStars[i].Constellation) == 0)
                    stars[k] = &CatalogueStars[i];
        return stars;
    }();
    // Stars are recognised by address, so the argument must be an element of CatalogueStars
    // itself; a copy with equal fields gets nullptr. A null slot cannot match, as the address of a
    // star is not null.
    for (std::size_t k = 0; k < named.size(); ++k)
        if (named[k] == &star) return Names[k].Text;
    // Also reached for the fainter entry of a shared designation, which StarLabel then shows by
    // its designation alone.
    return nullptr;
}

}  // namespace sky
