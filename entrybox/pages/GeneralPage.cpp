/*
 * Builds the General page shared by the long, real, date and mask controls. The constructor lays
 * out a text field, four lists and five check boxes in two columns and registers them with the
 * page. It wires their handlers to MarkChanged, and the Design decides whether text edits mark the
 * page and whether a non-number is reset. ReadFrom fills the fields from the control's properties
 * by name, and WriteTo writes them back in a fixed order. Each subclass constructor only supplies
 * a Design; MaskGeneral also binds txtMask to the same text field.
 */
#include "entrybox/pages/GeneralPage.h"

#include <vector>

#include "entrybox/base/Enums.h"
#include "entrybox/values/Convert.h"
#include "entrybox/values/Number.h"

namespace entrybox {

namespace {

// Left column: a label at the page's left edge and a field beside it, one row each;
// right column: the check boxes at two thirds of the page's width.
constexpr int32_t kRowTop = 240;
constexpr int32_t kRowStep = 480;
// Rows are 480 apart from a top of 240: row 2 puts its field at top 240 + 2 * 480 = 1200, 1440
// from the left, 2085 wide and 315 high.
PageRect FieldAt(int row) {
  return {1440, kRowTop + row * kRowStep, 2085, 315};
}
// A label starts 45 below its row's field top, so row 0's label runs from 285 to 480 while its
// field runs from 240 to 555.
PageRect LabelAt(int row) {
  return {120, kRowTop + 45 + row * kRowStep, 1215, 195};
}
// Check boxes use the same row step but start 15 below the field top: row 4 is at 240 + 15 + 4 *
// 480 = 2175.
PageRect CheckAt(int row) {
  return {3960, kRowTop + 15 + row * kRowStep, 1815, 285};
}

// The list order fixes each entry's index; ChooseEntry and ValueOf translate between that index
// and the value the entry holds.
std::vector<ListField::Entry> MousePointers() {
  return {{u"Default", twDefault},
          {u"Arrow", twArrow},
          {u"Cross Hair", twCrosshair},
          {u"lBeam", twlbeam},
          {u"Icon", twIconPointer},
          {u"Size", twSizePointer},
          {u"Size NESW", twSizeNESW},
          {u"Size NS", twSizeNS},
          {u"Size NWSE", twSizeNWSE},
          {u"Size WE", twSizeWE},
          {u"Up Arrow", twUpArrow},
          {u"Hour Glass", twHourGlass},
          {u"No Drop", twNoDrop},
          {u"Hour Glass w/ Arrow", twArrowHourGlass},
          {u"Question Mark w/ Arrow", twArrowQuestion},
          {u"Size All", twSizeAll},
          {u"Custom", twCustom}};
}

// A list shows the entry standing for the control's value, or none when no entry does.
void ChooseEntry(ListField& list, const Variant& value) {
  // IndexOfValue gives -1 when no entry holds the number, and SetListIndex accepts -1 as no
  // choice, so an unknown value clears the list instead of raising; a real change of index fires
  // the list's click handler and so marks the page changed.
  list.SetListIndex(list.IndexOfValue(VariantToNumber(value)));
}

// ChosenValue raises an invalid-property error when no entry is chosen, so a list cleared by
// ChooseEntry makes the apply stop at its property; otherwise the int is widened to double for the
// Variant.
Variant ValueOf(const ListField& list) {
  return static_cast<double>(list.ChosenValue());
}

}  // namespace

// The text field takes its name and label from the Design, so the mask page's field is "txtMask"
// labelled Mask; every other field has a fixed name for FieldNamed to find.
GeneralPage::GeneralPage(PageHost& host, const Design& design)
    : PropertyPage(host, design.pageName, u"General"),
      txtText(design.textField, design.textLabel, FieldAt(0), LabelAt(0)),
      cboMousePointer("cboMousePointer", u"Mouse Pointer", FieldAt(1), LabelAt(1), MousePointers()),
      cboAppearance("cboAppearance", u"Appearance", FieldAt(2), LabelAt(2),
                    {{u"0 - Flat", twFlat}, {u"1 - 3D", tw3d}}),
      cboAlignment("cboAlignment", u"Alignment", FieldAt(3), LabelAt(3),
                   {{u"Left Justify", twLeftJustify},
                    {u"Right Justify", twRightJustify},
                    {u"Center", twCenter}}),
      cboBorderStyle("cboBorderStyle", u"Border Style", FieldAt(4), LabelAt(4),
                     {{u"None", twNone}, {u"Fixed Single", twFixedSingle}}),
      chkEnabled("chkEnabled", u"Enabled", CheckAt(0)),
      chkOnFocusSelect("chkOnFocusSelect", u"OnFocusSelect", CheckAt(1)),
      chkReadOnly("chkReadOnly", u"Read Only", CheckAt(2)),
      chkAllowNull("chkAllowNull", u"Allow Null", CheckAt(3)),
      chkDropDown("chkDropDown", u"Drop Down", CheckAt(4)),
      design(design) {
  // The registration order is the order Fields() reports: the left column top to bottom, then the
  // check boxes.
  for (PageField* f : std::vector<PageField*>{
           &txtText, &cboMousePointer, &cboAppearance, &cboAlignment, &cboBorderStyle, &chkEnabled,
           &chkOnFocusSelect, &chkReadOnly, &chkAllowNull, &chkDropDown}) {
    AddField(*f);
  }
  // Only the long and mask designs set textMarksChanged; on the real and date pages the text field
  // has no change handler, so TextField::SetText calls nothing.
  if (design.textMarksChanged) txtText.SetChangeHandler([this] { MarkChanged(); });
  // Only the long design asks for this; PageField::LoseFocus runs it, and the reset to "0" goes
  // through SetText, which on that page also marks the page changed.
  if (design.numericCheck) txtText.SetLostFocusHandler([this] { CheckNumeric(); });
  // A list's click fires from SetListIndex only when the index really changes, so choosing the
  // entry already shown marks nothing.
  for (ListField* list : {&cboMousePointer, &cboAppearance, &cboAlignment, &cboBorderStyle}) {
    list->SetClickHandler([this] { MarkChanged(); });
  }
  for (CheckBox* box :
       {&chkEnabled, &chkOnFocusSelect, &chkReadOnly, &chkAllowNull, &chkDropDown}) {
    box->SetClickHandler([this] { MarkChanged(); });
  }
}

void GeneralPage::CheckNumeric() {
  if (!IsNumeric(txtText.Text())) txtText.SetText(u"0");
}

void GeneralPage::ReadFrom(PropertyAccess& control) {
  // Each setter fires its handler only on a real change, so reading a control marks the page
  // changed wherever a field's value differs from what it showed.
  chkOnFocusSelect.SetValue(CheckFor(control.GetProperty("OnFocusSelect")));
  chkEnabled.SetValue(CheckFor(control.GetProperty("Enabled")));
  chkReadOnly.SetValue(CheckFor(control.GetProperty("ReadOnly")));
  chkAllowNull.SetValue(CheckFor(control.GetProperty("AllowNull")));
  // design.textProperty picks Text or Mask, so the one field reads either property.
  txtText.SetText(VariantToText(control.GetProperty(design.textProperty)));
  ChooseEntry(cboMousePointer, control.GetProperty("MousePointer"));
  ChooseEntry(cboAppearance, control.GetProperty("Appearance"));
  ChooseEntry(cboAlignment, control.GetProperty("Alignment"));
  ChooseEntry(cboBorderStyle, control.GetProperty("BorderStyle"));
  chkDropDown.SetValue(CheckFor(control.GetProperty("DropDown")));
}

// BoolOf writes true only for a set box, so a greyed box becomes false on the control.
void GeneralPage::WriteTo(PropertyAccess& control) {
  control.SetProperty("OnFocusSelect", BoolOf(chkOnFocusSelect));
  control.SetProperty("Enabled", BoolOf(chkEnabled));
  // With keepsSameMask, set on the mask page only, the control's current value is read and
  // compared as text first, and an equal value is not written again; the other pages always write
  // the text.
  if (!design.keepsSameMask ||
      VariantToText(control.GetProperty(design.textProperty)) != txtText.Text()) {
    control.SetProperty(design.textProperty, txtText.Text());
  }
  control.SetProperty("ReadOnly", BoolOf(chkReadOnly));
  control.SetProperty("MousePointer", ValueOf(cboMousePointer));
  control.SetProperty("Appearance", ValueOf(cboAppearance));
  control.SetProperty("Alignment", ValueOf(cboAlignment));
  control.SetProperty("BorderStyle", ValueOf(cboBorderStyle));
  control.SetProperty("AllowNull", BoolOf(chkAllowNull));
  control.SetProperty("DropDown", BoolOf(chkDropDown));
}

// The Design fields in order: page name, field name, label, property, textMarksChanged,
// numericCheck, keepsSameMask.
LongGeneral::LongGeneral(PageHost& host)
    : GeneralPage(host, {"LongGeneral", "txtText", u"Text", "Text", true, true, false}) {}

// The real and date designs differ only in the page name.
RealGeneral::RealGeneral(PageHost& host)
    : GeneralPage(host, {"RealGeneral", "txtText", u"Text", "Text", false, false, false}) {}

DateGeneral::DateGeneral(PageHost& host)
    : GeneralPage(host, {"DateGeneral", "txtText", u"Text", "Text", false, false, false}) {}

// txtMask is a reference bound to the inherited txtText after the base is built, so both names
// edit one field.
MaskGeneral::MaskGeneral(PageHost& host)
    : GeneralPage(host, {"MaskGeneral", "txtMask", u"Mask", "Mask", true, false, true}),
      txtMask(txtText) {}

}  // namespace entrybox
