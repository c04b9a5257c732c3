/*
 * Implements the long box. The constructor ties its public properties and its saved keys to the
 * clsLong engine, and InitProperties gives the defaults. ReadProperties loads the bag into the
 * engine, repairs the text and then writes it into the field. Typing goes through the engine's
 * KeyPress and KeyDown on the field. The field may show a locale's form, so NeutralOf turns it
 * back into the neutral form before any check, and ShowNumber turns a neutral number into the
 * field's form.
 */
#include "entrybox/controls/twLong.h"

#include "entrybox/controls/NumberLocale.h"
#include "entrybox/values/Convert.h"
#include "entrybox/values/Number.h"

namespace entrybox {

namespace {

// A whole number as the long box holds it: optional "-", then digits and separators.
bool IsWholeNumberText(const std::u16string& s) {
  // IsNumeric alone also accepts "12.5" and "1E3"; the loop rejects a point or an exponent letter,
  // so "-1234" passes and "12.5" fails.
  if (!IsNumeric(s)) return false;
  for (char16_t c : s) {
    if (c == u'.' || c == u'e' || c == u'E') return false;
  }
  return true;
}

}  // namespace

twLong::twLong(ControlSite& site) : InputControl(site), oLong(site.Clipboard()) {
  AddProperty(
      "Spin", [this] { return Variant(double(Spin())); },
      [this](const Variant& v) { SetSpin(VariantToInt16(v)); });
  AddProperty(
      "Formatted", [this] { return Variant(Formatted()); },
      [this](const Variant& v) { SetFormatted(VariantToBool(v)); });
  AddProperty(
      "Min", [this] { return Variant(Min()); },
      [this](const Variant& v) { SetMin(VariantToNumber(v)); });
  AddProperty(
      "Max", [this] { return Variant(Max()); },
      [this](const Variant& v) { SetMax(VariantToNumber(v)); });

  // In a locale the bag holds the neutral number, so that a form never depends on it.
  AddKey({"Text", 0.0, 0.0, [this] { return Variant(oLong.Symbols() ? Text() : txt.Text()); },
          [this](const Variant& v) { oLong.SetText(VariantToText(v)); }});
  AddKey({"Formatted", true, true, [this] { return Variant(oLong.Formatted()); },
          [this](const Variant& v) { oLong.SetFormatted(VariantToBool(v)); }});
  AddKey({"MaxNumber", 0.0, 0.0, [this] { return Variant(double(oLong.Max())); },
          [this](const Variant& v) { oLong.SetMax(VariantToInt32(v)); }});
  AddKey({"MinNumber", 0.0, 0.0, [this] { return Variant(double(oLong.Min())); },
          [this](const Variant& v) { oLong.SetMin(VariantToInt32(v)); }});
  AddKey({"Spin", 0.0, 0.0, [this] { return Variant(double(oLong.SpinChange())); },
          [this](const Variant& v) { oLong.SetSpinChange(VariantToInt16(v)); }});
}

void twLong::InitProperties() {
  oLong.SetText(u"0");
  txt.SetText(u"0");
  oLong.SetMax(2147483647);
  // Written as a difference because 2147483648 does not fit an int literal; together with the line
  // above this sets the full signed 32-bit range.
  oLong.SetMin(-2147483647 - 1);
  oLong.SetFormatted(true);
  bOnFocusSelect = true;
  bAllowNull = false;
  bDropDown = false;
  InitCommon();
}

void twLong::ReadProperties(const PropertyBag& bag) {
  ReadKeys(bag, {"Text", "Formatted", "MaxNumber", "MinNumber", "Spin", "Appearance", "Alignment",
                 "BorderStyle", "Font", "MousePointer", "BackColor", "ForeColor", "Enabled",
                 "OnFocusSelect", "AllowNull", "ReadOnly", "ButtonBackColor", "DropDown"});
  // A damaged bag must not put a non-number into the box.
  std::u16string text = oLong.Text();
  // For example, a saved "12.6" is numeric but not whole, so it is brought to zero decimals. A
  // non-number becomes "0", but an empty text stays empty when AllowNull is on. The engine gets
  // the repaired text too.
  if (!IsWholeNumberText(text)) {
    if (IsNumeric(text)) {
      text = FormatFixed(text, 0, true, oLong.Formatted());
    } else if (!(text.empty() && bAllowNull)) {
      text = u"0";
    }
    oLong.SetText(text);
  }
  // In a locale the saved neutral number is shown in the locale's form.
  if (oLong.Symbols() && !text.empty()) text = ShowNumber(text);
  txt.SetText(text);
  ArrangeButton();
}

void twLong::WriteProperties(PropertyBag& bag) {
  WriteKeys(bag, {"Text", "Formatted", "MaxNumber", "MinNumber", "Spin", "Appearance", "Alignment",
                  "BorderStyle", "MousePointer", "BackColor", "ForeColor", "Enabled", "Font",
                  "OnFocusSelect", "ReadOnly", "AllowNull", "DropDown", "ButtonBackColor"});
}

std::u16string twLong::Text() {
  // A lone "-" or an empty field is no number and gives ""; a number is returned ungrouped.
  const std::u16string text = NeutralOf(txt.Text(), oLong.Symbols());
  if (!IsNumeric(text)) return {};
  return FormatFixed(text, 0, true, false);
}

std::u16string twLong::ShowNumber(const std::u16string& value) const {
  if (!oLong.Symbols()) return FormatFixed(value, 0, true, oLong.Formatted());
  return ShownNumber(FormatFixed(value, 0, true, false), oLong.Symbols(), oLong.Formatted());
}

void twLong::LocaleChanged(const LocaleSymbols* /*previous*/) {
  // The engine still holds the symbols the field is written in.
  const std::u16string before = txt.Text();
  const std::u16string value = NeutralOf(before, oLong.Symbols());
  oLong.SetSymbols(NumberSymbolsOf(Symbols()));
  // A non-number such as a lone "-" is carried over ungrouped. The field is written only when its
  // text actually changes.
  const std::u16string after =
      IsNumeric(value) ? ShowNumber(value) : ShownNumber(value, oLong.Symbols(), false);
  if (after != before) txt.SetText(after);
}

void twLong::SetText(const std::u16string& NewValue) {
  if (site.CanPropertyChange("Text")) {
    if (!NewValue.empty()) {
      txt.SetText(ShowNumber(NewValue));
    } else if (!bAllowNull) {
      txt.SetText(u"0");
    } else {
      txt.SetText(u"");
    }
  }
  // Sent even when the container refuses the change.
  site.PropertyChanged("TEXT");
}

void twLong::SetSelText(const std::u16string& NewValue) {
  // The edit is tried on a copy first. Typing "." into "12" yields "12.", which is not whole, so
  // the field keeps "12".
  std::u16string result = txt.Text();
  result.replace(static_cast<size_t>(txt.SelStart()), static_cast<size_t>(txt.SelLength()),
                 NewValue);
  if (IsWholeNumberText(NeutralOf(result, oLong.Symbols()))) txt.SetSelText(NewValue);
}

void twLong::SetFormatted(bool bFor) {
  oLong.SetFormatted(bFor);
  site.PropertyChanged("Formatted");
}

// Unlike SetFormatted, SetMin and SetMax send no PropertyChanged.
void twLong::SetMin(double iMinVal) {
  oLong.SetMin(ToInt32(iMinVal));
}
void twLong::SetMax(double iMaxVal) {
  oLong.SetMax(ToInt32(iMaxVal));
}

int16_t twLong::EngineKeyPress(int16_t KeyAscii) {
  return oLong.KeyPress(txt, KeyAscii);
}

int16_t twLong::EngineKeyDown(int16_t KeyCode, int16_t Shift) {
  return oLong.KeyDown(txt, KeyCode, Shift);
}

void twLong::LostFocus() {
  // With AllowNull, a field whose leading value is 0 ("0", for example) is emptied on leaving.
  if (bAllowNull && LeadingValue(NeutralOf(txt.Text(), oLong.Symbols())) == 0) txt.SetText(u"");
}

}  // namespace entrybox
