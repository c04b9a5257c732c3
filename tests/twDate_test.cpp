// twDate on the headless platform: what the scenario scripts cannot show, chiefly the
// error kept by the part setters and raised again with everything it carried.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "entrybox/base/Error.h"
#include "entrybox/controls/twDate.h"
#include "entrybox/headless/HeadlessPlatform.h"
#include "entrybox/values/Strings.h"

namespace entrybox {
namespace {

// A host whose Change handler fails, as a host's own validation might.
class FailingHost : public ControlEvents {
 public:
  // Change throws only while fail is set, so a DateBox can be built and its field filled before
  // the host starts refusing.
  void Change() override {
    if (fail) throw Error(5, "Invalid procedure call or argument", "HostApp", "host.chm", 42);
  }
  bool fail = false;
};

// Members initialize in declaration order: site is made from container and host, and box from
// *site, so moving site below box would hand twDate an unbuilt site.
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

// For each of SetDay, SetMonth and SetYear, the field holds a date and the host's Change throws;
// the setter must raise that same error with all five parts intact: number 5, description, source,
// help file and context 42.
TEST(twDatePartWrite, ErrorOnTheWayIsRaisedAgainWithAllItCarried) {
  struct Row {
    const char* name;
    // A pointer to a twDate setter, called below as (d.box.*row.set)(row.value).
    void (twDate::*set)(int16_t);
    int16_t value;
  };
  const Row rows[] = {{"Day", &twDate::SetDay, 5},
                      {"Month", &twDate::SetMonth, 5},
                      {"Year", &twDate::SetYear, 1999}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh DateBox for each row, so no failed write from an earlier row can leave its state
    // behind.
    DateBox d;
    d.site->Field().SetText(u"1/1/2000");
    // Failing is switched on only after the field holds 1/1/2000, so only the part write meets the
    // throwing Change.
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

// Each of these years is refused with the library's own number and text, and the field still reads
// 1/1/2000 afterwards.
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

// Through SetProperty, the Variant is converted to the part's int16_t before any range check:
// 100000 and -40000 overflow, and "x" is a type mismatch; the one shared box keeps its text.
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

// One Refresh counts once on the field and once on the site.
TEST(twDateMembers, RefreshReachesFieldAndControl) {
  DateBox d;
  d.box.Refresh();
  EXPECT_EQ(d.site->Field().RefreshCount(), 1);
  EXPECT_EQ(d.site->RefreshCount(), 1);
}

// Each member refuses a write with kReadOnlyProperty, even when given a valid date text.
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
  // Looks up a member's description and returns an empty view when the name is not in the table.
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
    // Change and Click are events, not properties, so GetProperty is not asked for them.
    if (name == "Click" || name == "Change") continue;
    EXPECT_NO_THROW(d.box.GetProperty(name)) << name;
  }
}

}  // namespace
}  // namespace entrybox
