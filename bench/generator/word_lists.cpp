// word_lists.cpp — the generator's vocabulary. The texts are UTF-8 in the source and become
// code page 437 bytes at compile time.
#include "word_lists.h"

#include "platform/cp437.h"

namespace benchgen {

namespace {

const char* const kSurnames[] = {
    "Müller"_cp,    "Schmidt"_cp,   "Schneider"_cp, "Fischer"_cp,    "Weber"_cp,     "Meyer"_cp,
    "Wagner"_cp,    "Becker"_cp,    "Schulz"_cp,    "Hoffmann"_cp,   "Schäfer"_cp,   "Koch"_cp,
    "Bauer"_cp,     "Richter"_cp,   "Klein"_cp,     "Wolf"_cp,       "Schröder"_cp,  "Neumann"_cp,
    "Schwarz"_cp,   "Zimmermann"_cp, "Braun"_cp,    "Krüger"_cp,     "Hofmann"_cp,   "Hartmann"_cp,
    "Lange"_cp,     "Schmitt"_cp,   "Werner"_cp,    "Schmitz"_cp,    "Krause"_cp,    "Meier"_cp,
    "Lehmann"_cp,   "Schmid"_cp,    "Schulze"_cp,   "Maier"_cp,      "Köhler"_cp,    "Herrmann"_cp,
    "König"_cp,     "Walter"_cp,    "Mayer"_cp,     "Huber"_cp,      "Kaiser"_cp,    "Fuchs"_cp,
    "Peters"_cp,    "Lang"_cp,      "Scholz"_cp,    "Möller"_cp,     "Weiß"_cp,      "Jung"_cp,
    "Hahn"_cp,      "Schubert"_cp,  "Vogel"_cp,     "Friedrich"_cp,  "Keller"_cp,    "Günther"_cp,
    "Frank"_cp,     "Berger"_cp,    "Winkler"_cp,   "Roth"_cp,       "Beck"_cp,      "Lorenz"_cp,
    "Baumann"_cp,   "Franke"_cp,    "Albrecht"_cp,  "Schuster"_cp,   "Simon"_cp,     "Ludwig"_cp,
    "Böhm"_cp,      "Winter"_cp,    "Kraus"_cp,     "Martin"_cp,     "Schumacher"_cp, "Krämer"_cp,
    "Vogt"_cp,      "Stein"_cp,     "Jäger"_cp,     "Otto"_cp,       "Sommer"_cp,    "Groß"_cp,
    "Seidel"_cp,    "Heinrich"_cp,  "Brandt"_cp,    "Haas"_cp,       "Schreiber"_cp, "Graf"_cp,
    "Dietrich"_cp,  "Ziegler"_cp,   "Kuhn"_cp,      "Engel"_cp,      "Pohl"_cp,      "Horn"_cp,
    "Busch"_cp,     "Bergmann"_cp,  "Thomas"_cp,    "Voigt"_cp,      "Sauer"_cp,     "Arnold"_cp,
    "Wolff"_cp,     "Pfeiffer"_cp,  "Brinkmann"_cp, "Oltmanns"_cp,   "Rüdiger"_cp,   "Hilgenberg"_cp,
    "Ahlborn"_cp,   "Wiechers"_cp,  "Deppe"_cp,     "Hundertmark"_cp, "Rehkopf"_cp,  "Degenhardt"_cp,
};

const Town kTowns[] = {
    {"Göttingen"_cp, "37073", "0551", 0, false},      {"Einbeck"_cp, "37574", "05561", 0, false},
    {"Northeim"_cp, "37154", "05551", 0, false},       {"Duderstadt"_cp, "37115", "05527", 0, true},
    {"Osterode am Harz"_cp, "37520", "05522", 0, false}, {"Hann. Münden"_cp, "34346", "05541", 0, false},
    {"Bovenden"_cp, "37120", "0551", 0, false},        {"Groß Schneen"_cp, "37103", "05509", 0, false},
    {"Münster"_cp, "48143", "0251", 1, true},          {"Bielefeld"_cp, "33602", "0521", 1, false},
    {"Gütersloh"_cp, "33330", "05241", 1, false},      {"Warendorf"_cp, "48231", "02581", 1, true},
    {"Lippstadt"_cp, "59555", "02941", 1, true},       {"Soest"_cp, "59494", "02921", 1, true},
    {"Paderborn"_cp, "33098", "05251", 1, true},       {"Herford"_cp, "32052", "05221", 1, false},
    {"Nürnberg"_cp, "90402", "0911", 2, false},        {"Würzburg"_cp, "97070", "0931", 2, true},
    {"Bamberg"_cp, "96047", "0951", 2, true},          {"Fürth"_cp, "90762", "0911", 2, false},
    {"Erlangen"_cp, "91052", "09131", 2, false},       {"Ansbach"_cp, "91522", "0981", 2, false},
    {"Schweinfurt"_cp, "97421", "09721", 2, true},     {"Kitzingen"_cp, "97318", "09321", 2, true},
    {"Leipzig"_cp, "04109", "0341", 3, false},         {"Dresden"_cp, "01067", "0351", 3, false},
    {"Chemnitz"_cp, "09111", "0371", 3, false},        {"Zwickau"_cp, "08056", "0375", 3, false},
    {"Plauen"_cp, "08523", "03741", 3, false},         {"Freiberg"_cp, "09599", "03731", 3, false},
    {"Meißen"_cp, "01662", "03521", 3, false},         {"Bautzen"_cp, "02625", "03591", 3, false},
    {"Köln"_cp, "50667", "0221", 4, true},             {"Bonn"_cp, "53111", "0228", 4, true},
    {"Aachen"_cp, "52062", "0241", 4, true},           {"Düsseldorf"_cp, "40213", "0211", 4, true},
    {"Neuss"_cp, "41460", "02131", 4, true},           {"Krefeld"_cp, "47798", "02151", 4, true},
    {"Koblenz"_cp, "56068", "0261", 4, true},          {"Trier"_cp, "54290", "0651", 4, true},
    {"Kiel"_cp, "24103", "0431", 5, false},            {"Lübeck"_cp, "23552", "0451", 5, false},
    {"Neumünster"_cp, "24534", "04321", 5, false},     {"Itzehoe"_cp, "25524", "04821", 5, false},
    {"Rendsburg"_cp, "24768", "04331", 5, false},      {"Eutin"_cp, "23701", "04521", 5, false},
    {"Heide"_cp, "25746", "0481", 5, false},           {"Husum"_cp, "25813", "04841", 5, false},
};

const char* const kOldMen[] = {
    "Bauer"_cp,      "Ackermann"_cp,  "Tagelöhner"_cp,  "Schmied"_cp,    "Müller"_cp,
    "Leineweber"_cp, "Schneider"_cp,  "Schuhmacher"_cp, "Zimmermann"_cp, "Tischler"_cp,
    "Bäcker"_cp,     "Brauer"_cp,     "Knecht"_cp,      "Kötner"_cp,     "Halbmeier"_cp,
    "Pfarrer"_cp,    "Schulmeister"_cp, "Kaufmann"_cp,  "Gastwirt"_cp,   "Fuhrmann"_cp,
    "Maurer"_cp,     "Schäfer"_cp,    "Köhler"_cp,      "Böttcher"_cp,   "Stellmacher"_cp,
};
const char* const kNewMen[] = {
    "Arbeiter"_cp,     "Fabrikarbeiter"_cp, "Eisenbahner"_cp,   "Postbeamter"_cp, "Lehrer"_cp,
    "Kaufmann"_cp,     "Ingenieur"_cp,      "Schlosser"_cp,     "Elektriker"_cp,  "Maurer"_cp,
    "Landwirt"_cp,     "Angestellter"_cp,   "Beamter"_cp,       "Arzt"_cp,        "Bankkaufmann"_cp,
    "Kfz-Mechaniker"_cp, "Tischlermeister"_cp, "Dipl.-Ing."_cp, "Bäckermeister"_cp, "Polizist"_cp,
};
const char* const kOldWomen[] = {"Magd"_cp, "Näherin"_cp, "Hebamme"_cp, "Spinnerin"_cp, "Dienstmagd"_cp};
const char* const kNewWomen[] = {
    "Hausfrau"_cp,  "Verkäuferin"_cp,  "Lehrerin"_cp,    "Krankenschwester"_cp, "Sekretärin"_cp,
    "Schneiderin"_cp, "Angestellte"_cp, "Bürokauffrau"_cp, "Ärztin"_cp,         "Friseurin"_cp,
};
const char* const kStreets[] = {
    "Hauptstraße"_cp, "Lindenweg"_cp, "Kirchstraße"_cp, "Bahnhofstr."_cp, "Gartenstraße"_cp,
    "Schulstraße"_cp, "Am Anger"_cp,  "Mühlenweg"_cp,   "Bergstraße"_cp,  "Birkenallee"_cp,
    "Goethestraße"_cp, "Marktplatz"_cp, "Wiesenweg"_cp, "Ringstraße"_cp,  "Waldweg"_cp,
};
const char* const kMale[] = {
    "Johann"_cp,  "Heinrich"_cp, "Friedrich"_cp, "Wilhelm"_cp, "Karl"_cp,    "Georg"_cp,
    "Christian"_cp, "Ernst"_cp,  "August"_cp,    "Hermann"_cp, "Otto"_cp,    "Paul"_cp,
    "Conrad"_cp,  "Andreas"_cp,  "Jürgen"_cp,    "Peter"_cp,   "Hans"_cp,    "Walter"_cp,
    "Werner"_cp,  "Klaus"_cp,    "Dieter"_cp,    "Michael"_cp, "Thomas"_cp,  "Stefan"_cp,
};
const char* const kFemale[] = {
    "Anna"_cp,    "Maria"_cp,    "Catharina"_cp, "Elisabeth"_cp, "Margarethe"_cp, "Dorothea"_cp,
    "Sophie"_cp,  "Louise"_cp,   "Wilhelmine"_cp, "Johanna"_cp,  "Christine"_cp, "Friederike"_cp,
    "Auguste"_cp, "Bertha"_cp,   "Martha"_cp,    "Frieda"_cp,    "Gertrud"_cp,   "Ilse"_cp,
    "Ursula"_cp,  "Renate"_cp,   "Monika"_cp,    "Sabine"_cp,    "Jörgine"_cp,   "Käthe"_cp,
};

}  // namespace

std::span<const char* const> surnames() { return kSurnames; }
std::span<const Town> towns() { return kTowns; }
int regionCount() { return 6; }
std::span<const char* const> oldProfessionsMen() { return kOldMen; }
std::span<const char* const> newProfessionsMen() { return kNewMen; }
std::span<const char* const> oldProfessionsWomen() { return kOldWomen; }
std::span<const char* const> newProfessionsWomen() { return kNewWomen; }
std::span<const char* const> streets() { return kStreets; }
std::span<const char* const> builtInMaleNames() { return kMale; }
std::span<const char* const> builtInFemaleNames() { return kFemale; }

}  // namespace benchgen
