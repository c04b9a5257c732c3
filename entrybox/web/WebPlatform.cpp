/*
 * Implements the browser platform's clock, drop-down button, form host and site by calling small
 * JavaScript functions on the page. A site registers itself under its element number when built
 * and removes itself when destroyed, so the page's listeners can find it through Find. The button
 * and form host update their headless state first, then show it in the page.
 */
#include "entrybox/web/WebPlatform.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <map>
#include <string>

#include "entrybox/values/Strings.h"

// clang-format off
EM_JS(int, entrybox_today, (), {
  const d = new Date();
  return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
});
// `back` holds red in the low byte, then green, then blue: 0x0000FF shows rgb(255,0,0). A value of
// 0 or less clears the inline colour.
EM_JS(void, entrybox_show_button, (int element, int visible, int back), {
  const e = Module.entryboxDom[element];
  if (!e || !e.button) return;
  e.button.hidden = !visible;
  e.button.style.backgroundColor =
    back > 0 ? "rgb(" + (back & 255) + "," + ((back >> 8) & 255) + "," + ((back >> 16) & 255) + ")"
             : "";
});
EM_JS(void, entrybox_show_form, (const char* caption), {
  if (Module.entryboxShowForm) Module.entryboxShowForm(UTF8ToString(caption));
});
// clang-format on

namespace entrybox::web {

namespace {
// The sites by element, for the page's event listeners (web/field.js).
std::map<int, WebSite*>& Sites() {
  static std::map<int, WebSite*> sites;
  return sites;
}

}  // namespace

std::chrono::year_month_day WebClock::Today() const {
  if (fixed) return *fixed;
  // The date comes packed as yyyymmdd: 20240105 reads as year 2024, month 1, day 5.
  const int today = entrybox_today();
  return std::chrono::year_month_day{std::chrono::year{today / 10000},
                                     std::chrono::month{static_cast<unsigned>(today / 100 % 100)},
                                     std::chrono::day{static_cast<unsigned>(today % 100)}};
}

void WebButton::SetVisible(bool value) {
  HeadlessButton::SetVisible(value);
  entrybox_show_button(element, value ? 1 : 0, static_cast<int>(BackColor()));
}

void WebButton::SetBackColor(uint32_t value) {
  HeadlessButton::SetBackColor(value);
  entrybox_show_button(element, Visible() ? 1 : 0, static_cast<int>(value));
}

void WebFormHost::ShowModal(Form& form) {
  HeadlessFormHost::ShowModal(form);
  entrybox_show_form(ToUtf8(form.Caption()).c_str());
}

WebSite::WebSite(int element, WebContainer& container, ControlEvents& events)
    : SiteBase(container, events),
      element(element),
      field(element, container.clipboard, container.ambientFont),
      button(element) {
  Sites()[element] = this;
  // The button starts hidden, which also hides the element's <button>.
  button.SetVisible(false);
}

WebSite::~WebSite() {
  Sites().erase(element);
}

WebSite* WebSite::Find(int element) {
  const auto it = Sites().find(element);
  return it == Sites().end() ? nullptr : it->second;
}

}  // namespace entrybox::web
