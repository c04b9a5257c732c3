/*
 * Builds the About dialog from frmAbout's label texts and shows library forms modally. ShowModal
 * loads the form, picks QtAboutDialog or a plain captioned dialog and hands it to the overridable
 * Run. The same file keeps a table of Boolean Q_PROPERTY settings per control kind. WidgetSettings
 * reads them, CheckWidgetSettings validates a list against the table, and ApplyWidgetSettings
 * validates and then writes every entry.
 */
#include "entrybox/qt/QtFormHost.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

#include "entrybox/base/Error.h"
#include "entrybox/qt/QtConvert.h"
#include "entrybox/qt/QtInputControl.h"

namespace entrybox {

namespace {

// The separator: two lines, dark above light, 15 twips apart.
class Separator : public QWidget {
 public:
  // With a gap of g pixels the widget is g + 1 pixels tall. paintEvent then draws the dark line on
  // row 0 and the light line on row g.
  explicit Separator(QWidget* parent) : QWidget(parent) {
    const int gap = TwipsToPixels(frmAbout::kSeparatorGap);
    setFixedHeight(gap + 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
  }
};

// A widget setting: a Boolean Q_PROPERTY of the widgets of one kind, by the same name.
struct WidgetSetting {
  std::string_view kind;
  const char* name;
};
// Each entry's name is both the setting's name in a form file and the Q_PROPERTY name read and
// written on the control.
constexpr WidgetSetting kWidgetSettings[] = {{"date", "CalendarPopup"}};

const WidgetSetting* FindWidgetSetting(std::string_view kind, std::string_view name) {
  for (const WidgetSetting& setting : kWidgetSettings) {
    if (setting.kind == kind && setting.name == name) return &setting;
  }
  return nullptr;
}

// Names come from files: control characters are shown as \xNN.
std::string Quoted(std::string_view text) {
  // Only bytes below 0x20 and 0x7F are escaped, so a tab becomes \x09, while bytes of 0x80 and
  // above pass through and UTF-8 names stay readable.
  std::string out = "\"";
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(b));
      out += buf;
    } else {
      out.push_back(c);
    }
  }
  return out + "\"";
}

// Checked in this order; any alternative other than the first four is described as a font.
const char* TypeOf(const Variant& value) {
  if (std::holds_alternative<std::monostate>(value)) return "an empty value";
  if (std::holds_alternative<std::u16string>(value)) return "a text";
  if (std::holds_alternative<double>(value)) return "a number";
  if (std::holds_alternative<bool>(value)) return "true or false";
  return "a font";
}

QLabel* Label(QWidget* parent, const char* name, const char16_t* text) {
  auto* label = new QLabel(ToQString(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

QtAboutDialog::QtAboutDialog(frmAbout& form, QWidget* parent) : QDialog(parent), form(form) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(ToQString(form.Caption()));
  setModal(true);

  QFont titleFont = font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(frmAbout::kTitlePointSize);
  QLabel* title = Label(this, "lblTitle", frmAbout::lblTitle);
  QLabel* version = Label(this, "lblVersion", frmAbout::lblVersion);
  title->setFont(titleFont);
  version->setFont(titleFont);
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(title);
  titleRow->addWidget(version);
  titleRow->addStretch();

  auto* ok = new QPushButton(ToQString(frmAbout::cmdOK), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  // The form's handler decides whether the dialog closes: accept runs only if cmdOK_Click left the
  // form unloaded.
  connect(ok, &QPushButton::clicked, this, [this] {
    this->form.cmdOK_Click();
    if (this->form.Unloaded()) accept();
  });
  auto* bottomRow = new QHBoxLayout;
  bottomRow->addWidget(Label(this, "lblCopyright", frmAbout::lblCopyright));
  bottomRow->addStretch();
  bottomRow->addWidget(ok);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(titleRow);
  layout->addWidget(Label(this, "lblProduct", frmAbout::lblProduct));
  layout->addWidget(new Separator(this));
  layout->addWidget(Label(this, "lblCompany", frmAbout::lblCompany));
  layout->addWidget(Label(this, "lblEmail", frmAbout::lblEmail));
  layout->addWidget(Label(this, "lblPhone", frmAbout::lblPhone));
  layout->addStretch();
  layout->addLayout(bottomRow);
}

void QtFormHost::ShowModal(Form& form) {
  // The form is loaded before any dialog is built, because QtAboutDialog reads the caption of a
  // loaded form.
  form.Load(LibraryTitle());
  QWidget* parent = QApplication::activeWindow();
  std::unique_ptr<QDialog> dialog;
  if (auto* about = dynamic_cast<frmAbout*>(&form)) {
    dialog = std::make_unique<QtAboutDialog>(*about, parent);
  } else {
    dialog = std::make_unique<QDialog>(parent);
    dialog->setWindowTitle(ToQString(form.Caption()));
  }
  // The unique_ptr deletes the dialog once Run returns, so every call starts from a new dialog.
  Run(*dialog);
}

void QtFormHost::Run(QDialog& dialog) {
  dialog.exec();
}

WidgetSettingPairs WidgetSettings(const QtInputControl& control) {
  WidgetSettingPairs out;
  for (const WidgetSetting& setting : kWidgetSettings) {
    if (setting.kind == control.Kind()) {
      // Only settings whose kind matches the control's are read, each as a bool, so a control of
      // another kind yields an empty list.
      out.emplace_back(setting.name, Variant(control.property(setting.name).toBool()));
    }
  }
  return out;
}

void CheckWidgetSettings(const QtInputControl& control, const WidgetSettingPairs& settings) {
  // Each entry is checked in turn for an unknown name, then a repeat, then a non-Boolean value,
  // and the first failure raises. With ("CalendarPopup", true) followed by ("CalendarPopup",
  // false) on a date box, the second entry finds the first among the earlier ones and raises
  // "given twice".
  for (auto it = settings.begin(); it != settings.end(); ++it) {
    const auto& [name, value] = *it;
    if (FindWidgetSetting(control.Kind(), name) == nullptr) {
      RaiseLibraryError("unknown widget setting " + Quoted(name) + " for a " + control.Kind() +
                        " box");
    }
    if (std::any_of(settings.begin(), it, [&](const auto& pair) { return pair.first == name; })) {
      RaiseLibraryError("widget setting " + Quoted(name) + " given twice");
    }
    if (!std::holds_alternative<bool>(value)) {
      RaiseLibraryError("widget setting " + Quoted(name) + ": expected true or false, found " +
                        TypeOf(value));
    }
  }
}

void ApplyWidgetSettings(QtInputControl& control, const WidgetSettingPairs& settings) {
  // Checking the whole list first means an invalid entry raises before any property is written,
  // and std::get<bool> below cannot fail.
  CheckWidgetSettings(control, settings);
  for (const auto& [name, value] : settings) {
    control.setProperty(name.c_str(), std::get<bool>(value));
  }
}

}  // namespace entrybox
