// The scenario runner on the Qt platform: the same script gives the same lines on both
// platforms, and a headless-only script is skipped on Qt, saying why.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "QtScriptPlatform.h"
#include "Runner.h"
#include "entrybox/values/Strings.h"

namespace entrybox::script {
namespace {

std::string WriteScript(const QTemporaryDir& folder, const char* name, const std::string& text) {
  const std::string path = folder.filePath(QString::fromLatin1(name)).toStdString();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Events, clipboard, layout, the About box and clicks: what the runner does through each
// platform's own delivery gives the expected lines on both.
TEST(QtScript, TheSameScriptPassesOnBothPlatforms) {
  QTemporaryDir folder;
  const std::string path = WriteScript(folder, "both.tws", R"(new long as a
print events
> events Change
type "12"
key Ctrl+A
key Home
key Shift+End
key Ctrl+C
print clipboard
> clipboard "12"
show
> field "12" 0 2
print events
> events KeyDown(49,0) Change Change KeyPress(0) KeyUp(49,0) KeyDown(50,0) Change Change KeyPress(0) KeyUp(50,0) KeyDown(65,2) KeyPress(0) KeyUp(65,2) KeyDown(36,0) KeyUp(36,0) KeyDown(35,1) KeyUp(35,1) KeyDown(0,2) KeyPress(0) KeyUp(67,2)
set DropDown true
print layout
> layout field 0 0 1595 300 button true 1595 0 405 300
click button
click field
dblclick field
print events
> events ButtonClick Click DblClick
set Enabled false
type "3"
click field
click button
print events
> events ButtonClick
call AboutBox
> about "About entrybox"
)");
  for (const auto& make :
       {PlatformFactory(MakeHeadlessPlatform), PlatformFactory(MakeQtPlatform)}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunFile(path, true, out, err, make), 0) << out.str() << err.str();
  }
}

TEST(QtScript, HeadlessOnlyScriptsAreSkippedOnQt) {
  QTemporaryDir folder;
  const std::string path = WriteScript(folder, "only.tws",
                                       "#! headless-only: the reason\n# more words\n"
                                       "new long\nshow\n> field \"0\" 0 0\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunFile(path, true, out, err, MakeQtPlatform), kSkipped);
  EXPECT_NE(out.str().find("skipped on the qt platform: the reason"), std::string::npos);
  std::ostringstream headlessOut, headlessErr;
  EXPECT_EQ(RunFile(path, true, headlessOut, headlessErr, MakeHeadlessPlatform), 0);
  // The mark counts only before the first command.
  const std::string late = WriteScript(folder, "late.tws",
                                       "new long\n#! headless-only: too late\nshow\n"
                                       "> field \"0\" 0 0\n");
  std::ostringstream lateOut, lateErr;
  EXPECT_EQ(RunFile(late, true, lateOut, lateErr, MakeQtPlatform), 0) << lateOut.str();
}

TEST(QtScript, TheHeadlessContainerIsOnlyOnTheHeadlessPlatform) {
  Runner onQt(MakeQtPlatform());
  EXPECT_THROW(onQt.Container(), std::logic_error);
  Runner headless;
  EXPECT_NO_THROW(headless.Container());
}

// What the platforms share: the wrapper's size and parts, the container's clipboard,
// answers and records, and the date every run starts on.
TEST(QtScript, BothPlatformsKeepTheSameContainerAndSizes) {
  for (const auto& make :
       {PlatformFactory(MakeHeadlessPlatform), PlatformFactory(MakeQtPlatform)}) {
    const std::unique_ptr<ScriptPlatform> platform = make();
    SCOPED_TRACE(std::string(platform->Name()));
    ControlEvents events;
    EXPECT_EQ(platform->NewControl("nosuch", events), nullptr);
    const std::unique_ptr<ScriptControl> date = platform->NewControl("date", events);
    ASSERT_NE(date, nullptr);
    date->Control().InitProperties();
    EXPECT_EQ(date->Width(), 2000);
    EXPECT_EQ(date->Height(), 300);
    date->SetSize(3000, 450);
    EXPECT_EQ(date->Width(), 3000);
    EXPECT_EQ(date->Height(), 450);

    // A new date box shows today: 1 January 2000 until the script sets another day.
    EXPECT_EQ(date->Field().Text(), u"1/1/2000") << ToUtf8(date->Field().Text());
    platform->SetToday(std::chrono::year_month_day{std::chrono::year{2024}, std::chrono::March,
                                                   std::chrono::day{5}});
    const std::unique_ptr<ScriptControl> later = platform->NewControl("date", events);
    later->Control().InitProperties();
    EXPECT_EQ(later->Field().Text(), u"3/5/2024") << ToUtf8(later->Field().Text());

    platform->TakeNotified();
    date->Control().SetProperty("Enabled", false);
    EXPECT_EQ(platform->TakeNotified(), std::vector<std::string>{"Enabled"});
    EXPECT_TRUE(platform->TakeNotified().empty());

    platform->Clipboard().SetText(u"12");
    EXPECT_EQ(platform->Clipboard().GetText(), u"12");
    EXPECT_TRUE(platform->TakeShownForms().empty());
  }
}

}  // namespace
}  // namespace entrybox::script
