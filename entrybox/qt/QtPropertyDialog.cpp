/*
 * Builds a property-sheet dialog from page models. QtPageHost holds a page's selection and changed
 * flag, and reports changes of that flag through a callback. QtPageView makes a Qt widget for each
 * PageField and keeps a shower closure per field that redraws it from the model. Each user edit
 * goes through Run into a model setter, then redraws every field, so the widgets show what the
 * model accepted. QtPropertyDialog puts the General and Format pages of the first selected
 * control's kind into tabs. OK and Apply confirm every page, Apply is enabled while any host is
 * changed, and errors come out as ErrorRaised and a message box.
 */
#include "entrybox/qt/QtPropertyDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "entrybox/base/Error.h"
#include "entrybox/pages/PageFields.h"
#include "entrybox/qt/QtConvert.h"
#include "entrybox/qt/QtInputControl.h"
#include "entrybox/values/Strings.h"

namespace entrybox {

namespace {

constexpr double kPagePointSize = 8;

QRect PixelRect(const PageRect& r) {
  return TwipsToPixelRect(r.Left, r.Top, r.Width, r.Height);
}

// A label rectangle of zero width and height means the field has no separate label.
bool HasLabel(const PageRect& r) {
  return r.Width != 0 || r.Height != 0;
}

// 1 is checked, 2 greyed; every other value shows unchecked.
Qt::CheckState CheckStateOf(int16_t value) {
  switch (value) {
    case 1:
      return Qt::Checked;
    case 2:
      return Qt::PartiallyChecked;
    default:
      return Qt::Unchecked;
  }
}

// The model's place, widened when the caption would be cut: the pages were laid out
// for a narrower font than most Qt styles have.
QRect WidenedToText(const QWidget& widget, QRect place) {
  // Only widens to the widget's size hint, never narrows; the position and height are kept.
  place.setWidth(std::max(place.width(), widget.sizeHint().width()));
  return place;
}

QString Description(const Error& e) {
  return QString::fromStdString(e.Description());
}

}  // namespace

// --- QtPageHost -----------------------------------------------------------------------------

void QtPageHost::Select(const std::vector<InputControl*>& controls) {
  // The selection is rebuilt from scratch on each call.
  selection.clear();
  for (InputControl* control : controls)
    selection.emplace_back(*control);
  if (events != nullptr) events->SelectionChanged();
}

void QtPageHost::Confirm() {
  // Nothing happens for an unchanged page or one with no events. The flag is cleared only after
  // ApplyChanges returns, so a throw leaves it set and Apply stays enabled.
  if (!changed || events == nullptr) return;
  events->ApplyChanges();
  SetChanged(false);
}

PropertyAccess& QtPageHost::SelectedControl(size_t index) {
  // An index past the end raises error 9; valid ones are reached by stepping from the front.
  if (index >= selection.size()) throw Error(9, "Subscript out of range");
  auto it = selection.begin();
  std::advance(it, static_cast<std::ptrdiff_t>(index));
  return *it;
}

void QtPageHost::SetChanged(bool value) {
  changed = value;
  // The dialog passes UpdateApply as this callback.
  if (changedFlagMoved) changedFlagMoved();
}

// --- QtPageView -----------------------------------------------------------------------------

QtPageView::QtPageView(PropertyPage& model, QWidget* parent) : QWidget(parent), page(model) {
  setObjectName(QString::fromStdString(page.Name()));
  // The pages are laid out for an 8-point font.
  QFont pageFont = font();
  pageFont.setPointSizeF(kPagePointSize);
  setFont(pageFont);
  // The view's size is fixed to the page's twips converted to pixels.
  setFixedSize(TwipsToPixels(page.Width()), TwipsToPixels(page.Height()));

  for (PageField* field : page.Fields()) {
    const QString name = QString::fromStdString(field->Name());
    // Check boxes and option groups show their caption in their own widget, so they get no
    // separate label.
    if (field->Kind() != FieldKind::Check && field->Kind() != FieldKind::Options &&
        HasLabel(field->LabelBounds())) {
      auto* label = new QLabel(ToQString(field->Caption()), this);
      label->setObjectName(QStringLiteral("lbl") + name);
      label->setGeometry(WidenedToText(*label, PixelRect(field->LabelBounds())));
    }
    switch (field->Kind()) {
      case FieldKind::Text: {
        auto& text = static_cast<TextField&>(*field);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setGeometry(PixelRect(field->Bounds()));
        edit->setMaxLength(std::numeric_limits<int>::max() / 2);
        // The filter catches this edit's FocusOut to call the field's LoseFocus.
        edit->installEventFilter(this);
        // textEdited fires only for user edits, not for setText, so the shower's setText does not
        // feed back into the model.
        connect(edit, &QLineEdit::textEdited, this, [this, &text](const QString& value) {
          Run([&] { text.SetText(FromQString(value)); });
        });
        showers.push_back([edit, &text] {
          const QString shown = ToQString(text.Text());
          // setText moves the caret and clears the undo history, so it is skipped when the text
          // already matches.
          if (edit->text() != shown) edit->setText(shown);
        });
        break;
      }
      case FieldKind::Check: {
        auto& check = static_cast<CheckBox&>(*field);
        auto* box = new QCheckBox(ToQString(field->Caption()), this);
        box->setObjectName(name);
        box->setGeometry(WidenedToText(*box, PixelRect(field->Bounds())));
        // A click sets a clear or greyed box and clears a set one, as the platform's
        // check boxes do; the model decides, the box then shows it.
        connect(box, &QCheckBox::clicked, this,
                [this, &check] { Run([&] { check.SetValue(check.Value() == 1 ? 0 : 1); }); });
        showers.push_back([box, &check] { box->setCheckState(CheckStateOf(check.Value())); });
        break;
      }
      case FieldKind::List: {
        auto& list = static_cast<ListField&>(*field);
        auto* combo = new QComboBox(this);
        combo->setObjectName(name);
        combo->setGeometry(PixelRect(field->Bounds()));
        for (const auto& entry : list.Entries())
          combo->addItem(ToQString(entry.text));
        // activated fires for a user's choice only, not for the shower's setCurrentIndex.
        connect(combo, &QComboBox::activated, this,
                [this, &list](int index) { Run([&] { list.SetListIndex(index); }); });
        showers.push_back([combo, &list] { combo->setCurrentIndex(list.ListIndex()); });
        break;
      }
      case FieldKind::Options: {
        auto& group = static_cast<OptionGroup&>(*field);
        auto* frame = new QGroupBox(ToQString(field->Caption()), this);
        frame->setObjectName(name);
        frame->setGeometry(PixelRect(field->Bounds()));
        std::vector<QRadioButton*> buttons;
        for (size_t i = 0; i < group.Options().size(); ++i) {
          const auto& option = group.Options()[i];
          auto* radio = new QRadioButton(ToQString(option.caption), frame);
          radio->setObjectName(name + QString::number(i));
          // The option buttons stand inside their frame, placed relative to it.
          radio->setGeometry(PixelRect(option.bounds));
          // Qt does not switch the buttons itself; the model's Value decides, and the shower
          // checks exactly the matching one.
          radio->setAutoExclusive(false);
          const auto index = static_cast<int32_t>(i);
          connect(radio, &QRadioButton::clicked, this,
                  [this, &group, index] { Run([&] { group.SwitchOn(index); }); });
          buttons.push_back(radio);
        }
        // The button list is captured by value, so the closure outlives the loop's vector.
        showers.push_back([buttons, &group] {
          for (size_t i = 0; i < buttons.size(); ++i)
            buttons[i]->setChecked(group.Value() == static_cast<int32_t>(i));
        });
        break;
      }
    }
  }
  // Fills every widget from the model before the view is shown.
  ShowModel();
}

void QtPageView::ShowModel() {
  for (const auto& show : showers)
    show();
}

// Only Error is caught; any other exception leaves Run unhandled. The model is shown again on both
// paths, so a rejected edit snaps the widget back.
void QtPageView::Run(const std::function<void()>& edit) {
  try {
    edit();
  } catch (const Error& e) {
    ShowModel();
    emit EditFailed(e.Number(), Description(e));
    return;
  }
  ShowModel();
}

bool QtPageView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    // Fields are found by the object name set when their widget was made; a name with no field is
    // passed over.
    const std::string name = watched->objectName().toStdString();
    if (PageField* field = page.FieldNamed(name)) Run([field] { field->LoseFocus(); });
  }
  return QWidget::eventFilter(watched, event);
}

// --- QtPropertyDialog -----------------------------------------------------------------------

QtPropertyDialog::QtPropertyDialog(const std::vector<QtInputControl*>& selected, QWidget* parent)
    : QDialog(parent) {
  // Construction needs at least one control, since the kind and first values come from the first.
  if (selected.empty()) throw std::invalid_argument("a property dialog needs a selected control");
  std::vector<InputControl*> controls;
  for (QtInputControl* control : selected)
    controls.push_back(&control->Control());
  // "twLong" -> "Long": the pages of the first selected control's kind.
  const std::u16string className = controls.front()->ClassName();
  const std::string kind = ToUtf8(Mid(className, 3));

  setObjectName(QStringLiteral("PropertyDialog"));
  setWindowTitle(ToQString(className) + QStringLiteral(" Properties"));
  tabs = new QTabWidget(this);
  ok = new QPushButton(tr("OK"), this);
  cancel = new QPushButton(tr("Cancel"), this);
  apply = new QPushButton(tr("Apply"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  apply->setObjectName(QStringLiteral("cmdApply"));
  // Enter in the dialog presses OK.
  ok->setDefault(true);

  for (const char* pageKind : {"General", "Format"}) {
    auto entry = std::make_unique<PageEntry>();
    entry->host = std::make_unique<QtPageHost>([this] { UpdateApply(); });
    // The page name is the kind plus "General" or "Format"; when CreatePage gives none, that tab
    // is left out.
    entry->page = CreatePage(kind + pageKind, *entry->host);
    if (!entry->page) continue;
    // Made without a parent; addTab makes the tab widget its parent.
    entry->view = new QtPageView(*entry->page);
    connect(entry->view, &QtPageView::EditFailed, this, &QtPropertyDialog::Report);
    tabs->addTab(entry->view, ToQString(entry->page->Caption()));
    pages.push_back(std::move(entry));
  }
  // Every page fills itself from the first selected control.
  for (auto& entry : pages) {
    // A failed Select is emitted as ErrorRaised without a message box, and the page is still
    // shown.
    try {
      entry->host->Select(controls);
    } catch (const Error& e) {
      emit ErrorRaised(e.Number(), Description(e));
    }
    entry->view->ShowModel();
  }

  connect(ok, &QPushButton::clicked, this, [this] {
    // The dialog closes only when every page confirmed.
    if (Apply()) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(apply, &QPushButton::clicked, this, [this] { Apply(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(apply);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addLayout(buttons);
  // The dialog takes the size its layout needs and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  UpdateApply();
}

QtPropertyDialog::~QtPropertyDialog() {
  // The views go before the pages they draw.
  delete tabs;
  tabs = nullptr;
}

bool QtPropertyDialog::Apply() {
  // Stops at the first page that fails; pages confirmed before it stay applied.
  for (auto& entry : pages) {
    try {
      entry->host->Confirm();
    } catch (const Error& e) {
      entry->view->ShowModel();
      Report(e.Number(), Description(e));
      UpdateApply();
      return false;
    }
    entry->view->ShowModel();
  }
  UpdateApply();
  return true;
}

void QtPropertyDialog::UpdateApply() {
  // Does nothing while there is no Apply button.
  if (apply == nullptr) return;
  bool changed = false;
  for (const auto& entry : pages) {
    if (entry->host->Changed()) changed = true;
  }
  apply->setEnabled(changed);
}

void QtPropertyDialog::Report(int number, const QString& description) {
  // Report both emits ErrorRaised and shows a modal warning.
  emit ErrorRaised(number, description);
  ShowError(number, description);
}

void QtPropertyDialog::ShowError(int number, const QString& description) {
  // For example "Error 9: Subscript out of range", under the dialog's title.
  QMessageBox::warning(this, windowTitle(), tr("Error %1: %2").arg(number).arg(description));
}

}  // namespace entrybox
