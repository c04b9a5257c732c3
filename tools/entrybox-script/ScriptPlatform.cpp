/*
 * Gives site-based script controls their default keystroke order and supplies the headless
 * platform, whose controls forward each user action straight to their headless site's field or
 * button. NewControl builds a site from the container first and then the control on it, and the
 * wrapper owns both, releasing the control before the site.
 */
#include "ScriptPlatform.h"

#include <utility>

#include "entrybox/controls/Factory.h"
#include "entrybox/headless/HeadlessPlatform.h"

namespace entrybox::script {

void SiteScriptControl::Keystroke(const std::optional<keys::Keystroke>& key,
                                  const std::u16string& chars) {
  // A set key frames the KeyPresses: key plus u"ab" sends KeyDown, KeyPress('a'), KeyPress('b'),
  // KeyUp; no key sends only the two KeyPresses; a key with empty chars sends just KeyDown and
  // KeyUp.
  if (key) KeyDown(key->keyCode, key->shift);
  for (const char16_t c : chars)
    KeyPress(static_cast<int16_t>(c));
  if (key) KeyUp(key->keyCode, key->shift);
}

namespace {

class HeadlessScriptControl : public SiteScriptControl {
 public:
  HeadlessScriptControl(std::unique_ptr<HeadlessSite> site, std::unique_ptr<InputControl> control)
      : site(std::move(site)), control(std::move(control)) {
    // this-> is needed because the parameters share the members' names and are already moved from,
    // so only the members point at the owned site and control.
    Attach(*this->control, *this->site);
  }
  ~HeadlessScriptControl() override { control.reset(); }  // the control goes before its site

  void KeyDown(int16_t code, int16_t shift) override { site->Field().KeyDown(code, shift); }
  void KeyPress(int16_t code) override { site->Field().KeyPress(code); }
  void KeyUp(int16_t code, int16_t shift) override { site->Field().KeyUp(code, shift); }
  void Focus() override { site->Field().GotFocus(); }
  void Blur() override { site->Field().LostFocus(); }
  void ClickField() override { site->Field().Click(); }
  void DblClickField() override { site->Field().DblClick(); }
  void ClickButton() override { site->Button().Click(); }

 private:
  std::unique_ptr<HeadlessSite> site;
  std::unique_ptr<InputControl> control;
};

class HeadlessScriptPlatform : public ContainerScriptPlatform<HeadlessContainer> {
 public:
  std::string_view Name() const override { return "headless"; }
  std::unique_ptr<ScriptControl> NewControl(std::string_view kind, ControlEvents& events) override {
    // The site comes first because CreateControl builds the control on it; for an unknown kind the
    // null return drops the new site as well.
    auto site = container.NewSite(events);
    auto control = CreateControl(kind, *site);
    if (!control) return nullptr;
    return std::make_unique<HeadlessScriptControl>(std::move(site), std::move(control));
  }
  // The headless platform is the one shown that overrides Headless, so Runner::Container can reach
  // its container.
  HeadlessContainer* Headless() override { return &container; }
};

}  // namespace

std::unique_ptr<ScriptPlatform> MakeHeadlessPlatform() {
  return std::make_unique<HeadlessScriptPlatform>();
}

}  // namespace entrybox::script
