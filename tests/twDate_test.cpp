// twDate on the headless platform: what the scenario scripts cannot show, chiefly the
// error kept by the part setters and raised again with everything it carried.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "entrybox/base/Error.h"
#include "entrybox/controls/twDate.h"
#include "entrybox/headless/HeadlessPlatform.h"
#include "entrybox/platform/Locale.h"
#include "entrybox/values/Strings.h"

namespace entrybox {
namespace {

// A host whose Change handler fails, as a host's own validation might.
class FailingHost : public ControlEvents {
 public:
  void Change() override {
    if (fail) throw Error(5, "Invalid procedure call or argument", "HostApp", "host.chm", 42);
  }
  bool fail = false;
};

struct DateBox {
  DateBox() {
    box.InitProperties();
    box.Resize();
  }
  HeadlessContainer container;
  FailingHost host;
  std::unique_ptr<HeadlessSite> site = container.NewSite(host);
  twDate box{*site};
};

TEST(twDatePartWrite, ErrorOnTheWayIsRaisedAgainWithAllItCarried) {
  struct Row {
    const char* name;
    void (twDate::*set)(int16_t);
    int16_t value;
  };
  const Row rows[] = {{"Day", &twDate::SetDay, 5},
                      {"Month", &twDate::SetMonth, 5},
                      {"Year", &twDate::SetYear, 1999}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DateBox d;
    d.site->Field().SetText(u"1/1/2000");
    d.host.fail = true;
    try {
      (d.box.*row.set)(row.value);
      FAIL() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), 5);
      EXPECT_EQ(e.Description(), "Invalid procedure call or argument");
      EXPECT_EQ(e.Source(), "HostApp");
      EXPECT_EQ(e.HelpFile(), "host.chm");
      EXPECT_EQ(e.HelpContext(), 42);
    }
  }
}

TEST(twDatePartWrite, YearOutOfRangeIsTheLibrarysOwnErrorAndChangesNothing) {
  for (int16_t year : {int16_t{-1}, int16_t{10000}, int16_t{32767}, int16_t{-32768}}) {
    DateBox d;
    d.site->Field().SetText(u"1/1/2000");
    try {
      d.box.SetYear(year);
      FAIL() << "no error for " << year;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), errors::kLibrary);
      EXPECT_EQ(e.Description(), "Invalid property year !");
    }
    EXPECT_EQ(d.site->Field().Text(), u"1/1/2000");
  }
}

TEST(twDatePartWrite, ByNameConversionErrorsComeFirst) {
  DateBox d;
  d.site->Field().SetText(u"1/1/2000");
  struct Row {
    const char* name;
    Variant value;
    int32_t number;
  };
  const Row rows[] = {{"Year", 100000.0, errors::kOverflow},
                      {"Day", std::u16string(u"x"), errors::kTypeMismatch},
                      {"Month", -40000.0, errors::kOverflow}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      d.box.SetProperty(row.name, row.value);
      FAIL() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), row.number);
    }
  }
  EXPECT_EQ(d.site->Field().Text(), u"1/1/2000");
}

TEST(twDateMembers, RefreshReachesFieldAndControl) {
  DateBox d;
  d.box.Refresh();
  EXPECT_EQ(d.site->Field().RefreshCount(), 1);
  EXPECT_EQ(d.site->RefreshCount(), 1);
}

TEST(twDateMembers, ReadOnlyMembersRefuseWrites) {
  DateBox d;
  for (const char* name : {"IsValid", "IsNull", "DateValue", "About", "Name"}) {
    SCOPED_TRACE(name);
    try {
      d.box.SetProperty(name, std::u16string(u"1/1/2000"));
      FAIL() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), errors::kReadOnlyProperty);
    }
  }
}

TEST(twDateMembers, PublishedDescriptions) {
  const auto& table = twDate::Descriptions();
  const auto find = [&](std::string_view member) -> std::string_view {
    for (const auto& [name, text] : table) {
      if (name == member) return text;
    }
    return {};
  };
  EXPECT_EQ(table.size(), 8u);
  EXPECT_EQ(find("About"), "Provides version information.");
  EXPECT_EQ(find("AllowNull"), "Sets/Returns whether Null is a valid value.");
  EXPECT_EQ(find("Change"), "Occurs when the contents of a control have changed.");
  EXPECT_EQ(find("Click"),
            "Occurs when the user presses and then releases a mouse button over an object.");
  // Every described member exists on the control (events aside).
  DateBox d;
  for (const auto& [name, text] : table) {
    if (name == "Click" || name == "Change") continue;
    EXPECT_NO_THROW(d.box.GetProperty(name)) << name;
  }
}

// --- Dates with a locale --------------------------------------------------------------

// Symbols as a platform's locale service gives them, for the tags the tests use.
class TestLocales : public LocaleService {
 public:
  std::optional<LocaleSymbols> Symbols(std::string_view tag) const override {
    LocaleSymbols s;
    s.tag = std::string(tag);
    if (tag == "de-DE") {
      s.dateOrder = DateOrder::DayMonthYear;
      s.dateSeparator = u".";
      s.shortDatePattern = "dd.mm.yyyy";
    } else if (tag == "en-GB") {
      s.dateOrder = DateOrder::DayMonthYear;
      s.shortDatePattern = "dd/mm/yyyy";
    } else if (tag == "ja-JP") {
      s.dateOrder = DateOrder::YearMonthDay;
      s.shortDatePattern = "yyyy/mm/dd";
    } else if (tag == "hu-HU") {
      // A short date the box cannot edit as it stands ("yyyy. mm. dd."): its order.
      s.dateOrder = DateOrder::YearMonthDay;
      s.dateSeparator = u".";
      s.shortDatePattern = "yyyy. mm. dd.";
    } else if (tag != "en-US") {
      return std::nullopt;
    }
    return s;
  }
};

struct LocaleBox {
  explicit LocaleBox(const char16_t* tag = u"") {
    container.locales = &locales;
    box.InitProperties();
    box.Resize();
    box.SetText(u"12/25/1999");
    box.SetLocale(tag);
  }
  std::string Field() const { return ToUtf8(site->Field().Text()); }

  TestLocales locales;
  HeadlessContainer container;
  FailingHost host;
  std::unique_ptr<HeadlessSite> site = container.NewSite(host);
  twDate box{*site};
};

TEST(twDateLocale, ANewLocaleBringsItsShortDateOrder) {
  const struct {
    const char16_t* tag;
    const char* format;
    const char* field;
  } rows[] = {
      {u"de-DE", "dd.mm.yyyy", "25.12.1999"}, {u"en-GB", "dd/mm/yyyy", "25/12/1999"},
      {u"ja-JP", "yyyy/mm/dd", "1999/12/25"}, {u"hu-HU", "yyyy.mm.dd", "1999.12.25"},
      {u"en-US", "m/d/yyyy", "12/25/1999"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.format);
    LocaleBox d(r.tag);
    EXPECT_EQ(ToUtf8(d.box.DateFormat()), r.format);
    EXPECT_EQ(d.Field(), r.field);
    EXPECT_EQ(d.box.DateISO(), u"1999-12-25");
    EXPECT_EQ(d.box.Day(), 25);
    EXPECT_EQ(d.box.Month(), 12);
    EXPECT_EQ(d.box.Year(), 1999);
    EXPECT_TRUE(d.box.IsValid());
    // Back to no locale: month/day/year in the same widths.
    d.box.SetLocale(u"");
    EXPECT_EQ(d.box.DateISO(), u"1999-12-25");
    EXPECT_EQ(d.Field(), "12/25/1999");
    EXPECT_TRUE(d.box.IsValid());
  }
  // An unknown tag changes nothing.
  LocaleBox d(u"de-DE");
  EXPECT_THROW(d.box.SetLocale(u"xx-XX"), Error);
  EXPECT_EQ(ToUtf8(d.box.DateFormat()), "dd.mm.yyyy");
  EXPECT_EQ(d.Field(), "25.12.1999");
}

TEST(twDateLocale, DateFormatTakesEveryOrderOnlyWithALocale) {
  LocaleBox plain;
  plain.box.SetDateFormat(u"dd/mm/yyyy");
  EXPECT_EQ(ToUtf8(plain.box.DateFormat()), "m/d/yy");
  // Refused, and the field is rewritten in the old format, as always.
  EXPECT_EQ(plain.Field(), "12/25/99");

  LocaleBox d(u"en-GB");
  const struct {
    const char* format;
    const char* stored;
    const char* field;
  } rows[] = {
      {"d.m.yy", "d.m.yy", "25.12.99"},           {"yyyy-mm-dd", "yyyy-mm-dd", "1999-12-25"},
      {"dd/mm", "yyyy-mm-dd", "1999-12-25"},      {"D-M-YYYY", "D-M-YYYY", "25-12-1999"},
      {"mm/dd/yyyy", "mm/dd/yyyy", "12/25/1999"}, {"d/m/yyyy", "d/m/yyyy", "25/12/1999"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.format);
    d.box.SetDateFormat(U(r.format));
    EXPECT_EQ(ToUtf8(d.box.DateFormat()), r.stored);
    EXPECT_EQ(d.Field(), r.field);
    EXPECT_EQ(d.box.DateISO(), u"1999-12-25");
  }
  // The empty text takes the new separators.
  d.box.SetText(u"");
  d.site->Field().SetText(u"//");
  d.box.SetDateFormat(u"dd.mm.yyyy");
  EXPECT_EQ(d.Field(), "..");
  EXPECT_TRUE(d.box.IsNull());
}

TEST(twDateLocale, TwoDigitYearsFollowTheCeilingInEveryOrder) {
  LocaleBox d(u"de-DE");
  d.box.SetDateFormat(u"d.m.yy");
  const struct {
    const char* field;
    const char* ceiling;
    const char* value;
    const char* iso;
  } rows[] = {
      {"1.2.29", "30", "1.2.2029", "2029-02-01"}, {"1.2.30", "30", "1.2.1930", "1930-02-01"},
      {"1.2.30", "50", "1.2.2030", "2030-02-01"}, {"29.2.00", "0", "29.2.2000", "2000-02-29"},
      {"1.2.1999", "30", "1.2.99", "1999-02-01"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.field);
    d.box.SetDateY2KCeiling(U(r.ceiling));
    d.site->Field().SetText(U(r.field));
    EXPECT_EQ(ToUtf8(d.box.DateValue()), r.value);
    EXPECT_EQ(ToUtf8(d.box.DateISO()), r.iso);
  }
  // A four-digit format widens on leaving, as without a locale.
  d.box.SetDateY2KCeiling(u"30");
  d.box.SetDateFormat(u"dd.mm.yyyy");
  d.site->Field().SetText(u"1.2.29");
  d.site->Field().LostFocus();
  EXPECT_EQ(d.Field(), "1.2.2029");
}

TEST(twDateLocale, DateISOReadsAndWritesTheNeutralForm) {
  const struct {
    const char16_t* tag;
    const char* format;
    const char* iso;
    const char* field;  // nullptr: Error 380, nothing changes
  } rows[] = {
      {u"", "m/d/yy", "2024-12-25", "12/25/24"},
      {u"", "m/d/yy", "1925-12-25", "12/25/1925"},
      {u"", "mm/dd/yyyy", "2024-02-29", "02/29/2024"},
      {u"de-DE", "dd.mm.yyyy", "2024-12-25", "25.12.2024"},
      {u"de-DE", "d.m.yy", "1999-03-04", "4.3.99"},
      {u"ja-JP", "yyyy/mm/dd", "0999-01-05", "0999/01/05"},
      {u"de-DE", "dd.mm.yyyy", "2023-02-29", nullptr},
      {u"de-DE", "dd.mm.yyyy", "25.12.2024", nullptr},
      {u"de-DE", "dd.mm.yyyy", "2024-2-5", nullptr},
      {u"de-DE", "dd.mm.yyyy", "0099-01-01", nullptr},
      {u"de-DE", "dd.mm.yyyy", " 2024-12-25", nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.iso);
    LocaleBox d(r.tag);
    d.box.SetDateFormat(U(r.format));
    const std::string before = d.Field();
    if (r.field == nullptr) {
      EXPECT_THROW(d.box.SetDateISO(U(r.iso)), Error);
      EXPECT_EQ(d.Field(), before);
      continue;
    }
    d.box.SetDateISO(U(r.iso));
    EXPECT_EQ(d.Field(), r.field);
    EXPECT_EQ(ToUtf8(d.box.DateISO()), r.iso);
  }
  // SelText takes a date in any form the box reads, written in its own.
  {
    LocaleBox d(u"de-DE");
    d.box.SetSelText(u"2024-12-24");
    EXPECT_EQ(d.Field(), "24.12.2024");
    d.box.SetSelText(u"12/25/2024");
    EXPECT_EQ(d.Field(), "24.12.2024");
  }
  // "" empties the date as Text does; a field without a date reads "".
  LocaleBox d(u"de-DE");
  d.box.SetAllowNull(true);
  d.box.SetDateISO(u"");
  EXPECT_EQ(d.Field(), "..");
  EXPECT_EQ(d.box.DateISO(), u"");
  EXPECT_EQ(d.box.GetProperty("DateISO"), Variant(std::u16string()));
}

TEST(twDateLocale, TheBagHoldsNeutralDatesWithALocaleOnly) {
  const auto save = [](twDate& box) {
    MemoryPropertyBag bag;
    box.WriteProperties(bag);
    std::map<std::string, std::string> text;
    for (const auto& [key, value] : bag.Pairs()) {
      if (const auto* s = std::get_if<std::u16string>(&value)) text[key] = ToUtf8(*s);
    }
    return text;
  };
  LocaleBox plain;
  plain.box.SetDateMin(u"12/1/1999");
  auto bag = save(plain.box);
  EXPECT_EQ(bag["Text"], "12/25/1999");
  EXPECT_EQ(bag["DateMin"], "12/1/1999");
  EXPECT_EQ(bag.count("Locale"), 0u);

  LocaleBox d(u"de-DE");
  d.box.SetDateMin(u"1.12.1999");
  d.box.SetDateMax(u"2030-01-31");
  EXPECT_EQ(d.box.DateMin(), u"1999-12-01");
  EXPECT_EQ(d.box.DateMax(), u"2030-01-31");
  d.box.SetDateMin(u"12/25/1999");  // no date in day-month-year order
  EXPECT_EQ(d.box.DateMin(), u"");
  d.box.SetDateMin(u"1.12.1999");
  bag = save(d.box);
  EXPECT_EQ(bag["Text"], "1999-12-25");
  EXPECT_EQ(bag["Format"], "dd.mm.yyyy");
  EXPECT_EQ(bag["DateMin"], "1999-12-01");
  EXPECT_EQ(bag["Locale"], "de-DE");

  // Loaded again: the stored format and the date in it; a text that is no date as is.
  MemoryPropertyBag stored;
  d.box.WriteProperties(stored);
  LocaleBox loaded;
  loaded.box.ReadProperties(stored);
  EXPECT_EQ(loaded.box.Locale(), u"de-DE");
  EXPECT_EQ(loaded.Field(), "25.12.1999");
  EXPECT_EQ(loaded.box.DateMin(), u"1999-12-01");
  // The engine edits the loaded box in its order.
  loaded.site->Field().SetText(u"..");
  loaded.site->Field().SetSelStart(0);
  for (const char16_t c : std::u16string(u"3102"))
    loaded.site->Field().KeyPress(int16_t(c));
  EXPECT_EQ(loaded.Field(), "31.0.");

  // A changed locale rewrites the limits in the neutral form too.
  LocaleBox limits;
  limits.box.SetDateMax(u"1/31/2030");
  limits.box.SetLocale(u"en-GB");
  EXPECT_EQ(limits.box.DateMax(), u"2030-01-31");
}

}  // namespace
}  // namespace entrybox
