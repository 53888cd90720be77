// chart_canvas.cpp — the five-generation chart drawn on a character grid: the grandparents,
// the parents, the person with up to three partners, the children and the grandchildren, each
// person in a two-line box of double lines, joined by connectors. Pure drawing: records come
// from ListPersons, nothing is written to the output here.
// A couple's "Heirat:" date is the one stored in the slot that holds the other partner.
#include <algorithm>
#include <cstring>
#include <string>

#include "output/lists.h"
#include "platform/cp437.h"

namespace output {

namespace {

constexpr int kUsableColumns = kChartColumns - 1;  // column 127 stays free
constexpr int kConnectorColumn = 67;
constexpr char kDouble = static_cast<char>(0xCD);       // ═
constexpr char kSingle = static_cast<char>(0xC4);       // ─
constexpr char kTopRight = static_cast<char>(0xBB);     // ╗
constexpr char kVertical = static_cast<char>(0xBA);     // ║
constexpr char kBottomRight = static_cast<char>(0xBC);  // ╝
constexpr const char* kPlaceholder = "______________? ______________?";
constexpr int kBoxText = 20;  // characters of a box line's text

struct Connector {
  std::uint8_t marks;
  char character;
};
// The connector column's marks and the box characters they become.
constexpr Connector kConnectors[] = {
    {0, static_cast<char>(0xBA)},
    {ChartCanvas::kLeft, static_cast<char>(0xB9)},
    {ChartCanvas::kRight, static_cast<char>(0xCC)},
    {ChartCanvas::kLeft | ChartCanvas::kRight, static_cast<char>(0xCE)},
    {ChartCanvas::kTop | ChartCanvas::kLeft, static_cast<char>(0xBB)},
    {ChartCanvas::kTop | ChartCanvas::kRight, static_cast<char>(0xC9)},
    {ChartCanvas::kTop | ChartCanvas::kLeft | ChartCanvas::kRight, static_cast<char>(0xCB)},
    {ChartCanvas::kBottom | ChartCanvas::kLeft, static_cast<char>(0xBC)},
    {ChartCanvas::kBottom | ChartCanvas::kRight, static_cast<char>(0xC8)},
    {ChartCanvas::kBottom | ChartCanvas::kLeft | ChartCanvas::kRight, static_cast<char>(0xCA)},
};

// The date of the marriage of the record's person with partner, from the slot holding the
// partner; empty when the partner is unknown or not among the person's partners.
std::string marriageWith(const db::PersonRecord& r, int partner) {
  if (partner == 0) return {};
  for (int s = 0; s < 3; ++s) {
    if (r.PARTNR[s] == partner)
      return std::string(r.GEHEIR[s], strnlen(r.GEHEIR[s], sizeof r.GEHEIR[s] - 1));
  }
  return {};
}

class ChartPainter {
 public:
  ChartPainter(ListPersons& persons, ChartDrawing& drawing) : persons_(persons), d_(drawing) {}

  // One person's box at (r, c); with a marriage row, "Heirat:" and the date there.
  void box(int number, int r, int c, int marriageRow = 0, const std::string& date = {}) {
    std::string text = kPlaceholder;
    if (number != 0) {
      text = listName(persons_.get(number));
      d_.persons.push_back(static_cast<std::int16_t>(number));
    }
    const int length = static_cast<int>(text.size());
    int p = std::min(kBoxText, length);
    if (p < length) {
      while (p > 0 && text[static_cast<std::size_t>(p)] != ' ') --p;
    }
    // The second line begins after the blank the name is split at (a name without one within
    // its first 21 characters goes on in the second line from its first character).
    const int rest = p < length && text[static_cast<std::size_t>(p)] == ' ' ? p + 1 : p;
    std::string second = text.substr(static_cast<std::size_t>(rest), kBoxText);
    second.append(static_cast<std::size_t>(kBoxText + 1) - second.size(), kDouble);
    d_.canvas.put(r, c, text.substr(0, static_cast<std::size_t>(p)));
    d_.canvas.put(r + 1, c, second);
    if (marriageRow != 0 && number != 0) {
      d_.canvas.put(marriageRow, c, "Heirat:");
      d_.canvas.put(marriageRow, c + 8, date);
    }
  }

  // A grandparent nobody knows, because the parent is unknown.
  void grandparentPlaceholder(int a) {
    d_.canvas.put(a, 0, "______________?");
    d_.canvas.put(a + 1, 0, "______________?");
    d_.canvas.put(a + 1, 15, std::string(6, kDouble));
  }

  // A parent (father or mother of the person) at row, with that parent's parents.
  void parentSide(int parent, int row, int marriageRow, const std::string& date, int grandRow,
                  int grandMarriageRow) {
    box(parent, row, 23, marriageRow, date);
    if (parent == 0) {
      grandparentPlaceholder(grandRow);
      grandparentPlaceholder(grandRow + 12);
      return;
    }
    const db::PersonRecord& p = persons_.get(parent);
    const int grandfather = p.VATER, grandmother = p.MUTTER;
    box(grandfather, grandRow, 0, grandMarriageRow,
        marriageWith(persons_.get(grandfather), grandmother));
    box(grandmother, grandRow + 12, 0);
  }

 private:
  ListPersons& persons_;
  ChartDrawing& d_;
};

// The left connectors of the three couples: top a, middle m, bottom b, in column c - 2.
void leftConnectors(ChartCanvas& canvas) {
  struct Joint {
    int top, middle, bottom, column;
  };
  constexpr Joint kJoints[] = {{3, 9, 15, 23}, {32, 38, 44, 23}, {9, 10, 38, 46}};
  for (const Joint& j : kJoints) {
    canvas.put(j.top + 1, j.column - 2, kTopRight);
    for (int r = j.top + 2; r <= j.bottom; ++r) canvas.put(r, j.column - 2, kVertical);
    canvas.put(j.bottom + 1, j.column - 2, kBottomRight);
    canvas.put(j.middle, j.column - 1, '>');
  }
}

}  // namespace

// ---- the canvas ---------------------------------------------------------------------------------

ChartCanvas::ChartCanvas()
    : rows_(kChartRows, std::string(kUsableColumns, ' ')), marks_(kChartRows, 0) {}

void ChartCanvas::put(int row, int column, std::string_view text) {
  if (row < 0 || column < 0 || row >= kChartRowLimit || column >= kUsableColumns) return;
  while (row >= rows()) {
    rows_.emplace_back(kUsableColumns, ' ');
    marks_.push_back(0);
  }
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(kUsableColumns - column));
  rows_[static_cast<std::size_t>(row)].replace(static_cast<std::size_t>(column), n,
                                               text.substr(0, n));
}

char ChartCanvas::at(int row, int column) const {
  if (row < 0 || row >= rows() || column < 0 || column >= kUsableColumns) return ' ';
  return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

std::string ChartCanvas::row(int r) const {
  if (r < 0 || r >= rows()) return {};
  const std::string& text = rows_[static_cast<std::size_t>(r)];
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

void ChartCanvas::mark(int row, Mark m) {
  if (row < 0 || row >= kChartRowLimit) return;
  put(row, 0, std::string_view());  // makes the row exist
  marks_[static_cast<std::size_t>(row)] |= m;
}

void ChartCanvas::connect(int top, int bottom) {
  for (int r = std::max(top, 0); r <= bottom && r < rows(); ++r) {
    if (at(r, kConnectorColumn) != ' ') continue;
    for (const Connector& c : kConnectors) {
      if (c.marks == marks_[static_cast<std::size_t>(r)]) {
        rows_[static_cast<std::size_t>(r)][kConnectorColumn] = c.character;
        break;
      }
    }
  }
}

// ---- the chart ----------------------------------------------------------------------------------

ChartDrawing drawChartCanvas(int person, ListPersons& persons) {
  ChartDrawing d;
  ChartPainter paint(persons, d);
  ChartCanvas& canvas = d.canvas;
  const db::PersonRecord& me = persons.get(person);
  canvas.put(0, 0, "Grosseltern");
  canvas.put(0, 23, "Eltern");
  canvas.put(0, 46, "Person + Partner");
  canvas.put(0, 69, "Kinder");
  canvas.put(0, 92, "Enkel");
  canvas.put(1, 0, std::string(121, kDouble));

  const int father = me.VATER, mother = me.MUTTER;
  paint.parentSide(father, 9, 23, marriageWith(persons.get(father), mother), 3, 9);
  paint.parentSide(mother, 38, 0, {}, 32, 38);
  paint.box(person, 10, 46);

  const int partners = db::partnerCount(me);
  const int d38 = partners > 0 ? 38 / partners : 1;
  int bottom = d38;
  for (int k = 1; k <= partners; ++k) {
    const int e = d38 * k;
    paint.box(
        me.PARTNR[k - 1], e, 46, e + 2,
        std::string(me.GEHEIR[k - 1], strnlen(me.GEHEIR[k - 1], sizeof me.GEHEIR[k - 1] - 1)));
    canvas.mark(e + 1, ChartCanvas::kLeft);
    bottom = std::max(bottom, e + 1);
  }

  const int children = db::childCount(me);
  const int g = children > 0 ? 50 / children : 5;
  const int h = g / 2;
  int previousOther = 0;
  for (int i = 1; i <= children; ++i) {
    const int l = h + (i - 1) * g;
    const int child = me.KINDER[i - 1];
    const db::PersonRecord& c = persons.get(child);
    paint.box(child, l, 69);
    if (i > 1 && c.VATER != previousOther && c.MUTTER != previousOther) {
      canvas.put(l - 1, 68, std::string(53, kSingle));
    }
    previousOther = c.VATER == person ? c.MUTTER : c.VATER;
    canvas.put(l, 68, '>');
    canvas.mark(l, ChartCanvas::kRight);
    bottom = std::max(bottom, l);
    const int grandchildren = db::childCount(c);
    for (int j = 1; j <= grandchildren; ++j) {
      const int grandchild = c.KINDER[j - 1];
      canvas.put(l + j, 90, j == 1 ? kTopRight : kVertical);
      canvas.put(l + j, 91, '>');
      canvas.put(l + j, 92, listName(persons.get(grandchild)));
      d.persons.push_back(static_cast<std::int16_t>(grandchild));
    }
  }

  if (children != 0 || partners != 0) {
    int top = children == 0 ? 11 : std::min(d38, h);
    top = std::min(top, 11);
    canvas.mark(top, ChartCanvas::kTop);
    canvas.mark(bottom, ChartCanvas::kBottom);
    canvas.mark(11, ChartCanvas::kLeft);
    canvas.connect(top, bottom);
  }
  leftConnectors(canvas);
  return d;
}

}  // namespace output
