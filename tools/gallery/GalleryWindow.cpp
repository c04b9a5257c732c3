/*
 * Builds the gallery's main window. The constructor makes one QtContainer that all controls share.
 * AddControl creates each control through a factory pointer, sets it up for its kind, connects
 * every signal to Log and records an Entry. The constructor then lays the entries out in a grid,
 * and BuildMenus reads the same entries, so both run only after every AddControl call.
 * RunDemonstration and OpenCalendar drive the controls from code. SaveFormFile and OpenFormFile
 * move each control's property bag and widget settings to and from a form file; opening checks
 * every saved control before it changes any live one.
 */
#include "GalleryWindow.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "entrybox/about/frmAbout.h"
#include "entrybox/base/Error.h"
#include "entrybox/controls/Factory.h"
#include "entrybox/headless/HeadlessPlatform.h"
#include "entrybox/platform/MemoryPropertyBag.h"
#include "entrybox/qt/QtControls.h"
#include "entrybox/qt/QtConvert.h"
#include "entrybox/qt/QtFormHost.h"
#include "entrybox/qt/QtPropertyDialog.h"

#if ENTRYBOX_GALLERY_FORMS
#include <filesystem>

#include "entrybox/forms/FormFile.h"
#endif

namespace entrybox::gallery {

namespace {

// Each instantiation is a plain function with the signature AddControl expects, one per widget
// type.
template <typename Widget>
std::unique_ptr<QtInputControl> Make(QWidget* parent, QtContainer* container) {
  return std::make_unique<Widget>(parent, container);
}

// An entrybox Error is formatted like the ErrorRaised log lines, as number and quoted description.
// Any other exception falls back to what(), decoded as local 8-bit text.
QString Describe(const std::exception& e) {
  if (const auto* error = dynamic_cast<const Error*>(&e)) {
    return QStringLiteral("error %1 \"%2\"")
        .arg(error->Number())
        .arg(QString::fromStdString(error->Description()));
  }
  return QString::fromLocal8Bit(e.what());
}

}  // namespace

GalleryWindow::GalleryWindow(QWidget* parent)
    : QMainWindow(parent), container(std::make_unique<QtContainer>()) {
  setObjectName(QStringLiteral("GalleryWindow"));
  setWindowTitle(tr("entrybox gallery"));
  auto* central = new QWidget(this);
  auto* grid = new QGridLayout;
  // Column 1 holds the controls, so only that column widens with the window; the labels and the
  // Properties buttons keep their size.
  grid->setColumnStretch(1, 1);
  auto* layout = new QVBoxLayout(central);
  layout->addLayout(grid);
  setCentralWidget(central);

  AddControl(&Make<QtLong>, QStringLiteral("txtAmount"), tr("&Long integer (twLong)"),
             QStringLiteral("1234567"));
  AddControl(&Make<QtReal>, QStringLiteral("txtPrice"), tr("&Real number (twReal)"),
             QStringLiteral("-1234.5"));
  AddControl(&Make<QtDate>, QStringLiteral("txtDue"), tr("&Date (twDate)"),
             QStringLiteral("12252024"));
  AddControl(&Make<QtMask>, QStringLiteral("txtPhone"), tr("&Masked text (twMask)"),
             QStringLiteral("5551234567"));
  // The rows are laid out only after all AddControl calls. A kind whose factory threw gets no
  // Entry and so no row, and the grid row equals the entry's index.
  for (size_t row = 0; row < entries.size(); ++row) {
    Entry& entry = entries[row];
    auto* label = new QLabel(entry.caption, central);
    // The buddy makes the caption's & mnemonic (Alt+L for "&Long integer") move the focus to the
    // control.
    label->setBuddy(entry.control);
    auto* properties = new QPushButton(tr("Properties..."), central);
    properties->setObjectName(QStringLiteral("cmdProperties_") + entry.name);
    QtInputControl* control = entry.control;
    // Capturing the control pointer rather than a reference to the Entry keeps the lambda
    // independent of the vector's storage.
    connect(properties, &QPushButton::clicked, this, [this, control] { ShowProperties(*control); });
    const int r = static_cast<int>(row);
    grid->addWidget(label, r, 0);
    grid->addWidget(entry.control, r, 1);
    grid->addWidget(properties, r, 2);
  }

  layout->addWidget(new QLabel(tr("Events and notifications, newest last:"), central));
  log = new QPlainTextEdit(central);
  log->setObjectName(QStringLiteral("EventLog"));
  log->setReadOnly(true);
  // Holds at most 1000 lines; QPlainTextEdit drops the oldest blocks beyond that.
  log->setMaximumBlockCount(1000);
  log->setMinimumHeight(160);
  layout->addWidget(log, 1);
  // Must follow the AddControl calls: the Controls menu gets one action per entry that exists at
  // this point.
  BuildMenus();
  resize(620, 420);
}

// takeCentralWidget detaches the central widget so it and its child controls are deleted here.
// Member destructors, which release the container, run only after this body.
GalleryWindow::~GalleryWindow() {
  // The controls go before the container they share.
  delete takeCentralWidget();
}

void GalleryWindow::AddControl(std::unique_ptr<QtInputControl> (*make)(QWidget*, QtContainer*),
                               const QString& name, const QString& caption, const QString& demo) {
  std::unique_ptr<QtInputControl> made;
  try {
    // The parent is centralWidget(), so the constructor must have called setCentralWidget before
    // any AddControl call.
    made = make(centralWidget(), container.get());
  } catch (const std::invalid_argument&) {
    return;  // a kind this build does not have yet
  }
  // From here the central widget, as Qt parent, deletes the control; the destructor triggers that
  // deletion.
  QtInputControl* control = made.release();  // the window owns it from here
  control->setObjectName(name);
  control->SetDropDown(true);
  if (auto* date = qobject_cast<QtDate*>(control)) {
    date->SetDateFormat(QStringLiteral("mm/dd/yyyy"));
    date->SetCalendarPopup(true);
  }
  if (auto* mask = qobject_cast<QtMask*>(control)) mask->SetMask(QStringLiteral("(###) ###-####"));

  // Each lambda captures its own copy of the name, so every log line starts with the object name
  // of the control that raised it.
  const QString source = name;
  connect(control, &QtInputControl::ButtonClick, this,
          [this, source] { Log(source, "ButtonClick"); });
  connect(control, &QtInputControl::Click, this, [this, source] { Log(source, "Click"); });
  connect(control, &QtInputControl::Change, this, [this, source, control] {
    // The field as the control left it: within a key, the QLineEdit shows it only afterwards.
    Log(source, QStringLiteral("Change  (field \"%1\")")
                    .arg(QString::fromStdU16String(control->Field().Text())));
  });
  connect(control, &QtInputControl::DblClick, this, [this, source] { Log(source, "DblClick"); });
  // The signal passes its values by reference so a handler could change them; the log only reads
  // them.
  connect(control, &QtInputControl::KeyDown, this, [this, source](qint16& code, qint16& shift) {
    Log(source, QStringLiteral("KeyDown(%1,%2)").arg(code).arg(shift));
  });
  connect(control, &QtInputControl::KeyPress, this,
          [this, source](qint16& code) { Log(source, QStringLiteral("KeyPress(%1)").arg(code)); });
  connect(control, &QtInputControl::KeyUp, this, [this, source](qint16& code, qint16& shift) {
    Log(source, QStringLiteral("KeyUp(%1,%2)").arg(code).arg(shift));
  });
  connect(control, &QtInputControl::MouseDown, this,
          [this, source](qint16& button, qint16& shift, float& x, float& y) {
            Log(source,
                QStringLiteral("MouseDown(%1,%2,%3,%4)").arg(button).arg(shift).arg(x).arg(y));
          });
  connect(control, &QtInputControl::MouseUp, this,
          [this, source](qint16& button, qint16& shift, float& x, float& y) {
            Log(source,
                QStringLiteral("MouseUp(%1,%2,%3,%4)").arg(button).arg(shift).arg(x).arg(y));
          });
  connect(control, &QtInputControl::PropertyChanged, this, [this, source](const QString& property) {
    Log(source, "notified \"" + property + "\"");
  });
  connect(control, &QtInputControl::ErrorRaised, this,
          [this, source](int number, const QString& description) {
            Log(source, QStringLiteral("error %1 \"%2\"").arg(number).arg(description));
          });
  entries.push_back({name, caption, demo, control});
}

// log is created only after the constructor's AddControl calls. A signal emitted before then is
// dropped rather than written through a null pointer.
void GalleryWindow::Log(const QString& source, const QString& text) {
  if (log != nullptr) log->appendPlainText(source + QStringLiteral("  ") + text);
}

void GalleryWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  QAction* open = file->addAction(tr("&Open..."), this, &GalleryWindow::Open);
  open->setShortcut(QKeySequence::Open);
  QAction* save = file->addAction(tr("&Save..."), this, &GalleryWindow::Save);
  save->setShortcut(QKeySequence::Save);
  // Without form support both actions stay disabled; SaveFormFile and OpenFormFile would only
  // return a message anyway.
  open->setEnabled(HasForms());
  save->setEnabled(HasForms());
  file->addSeparator();
  QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
  quit->setShortcut(QKeySequence::Quit);

  QMenu* controls = menuBar()->addMenu(tr("&Controls"));
  for (const Entry& entry : entries) {
    QtInputControl* control = entry.control;
    controls->addAction(tr("Properties of %1...").arg(entry.name), this,
                        [this, control] { ShowProperties(*control); });
  }

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addAction(tr("&About..."), this, [this] {
    // The About box is shown modally through the shared container's forms, not as a Qt dialog
    // owned by this window.
    frmAbout about;
    container->Forms().ShowModal(about);
  });
}

void GalleryWindow::RunDemonstration() {
  for (const Entry& entry : entries) {
    QtInputControl& control = *entry.control;
    QtLineEdit& edit = control.Field().LineEdit();
    control.setFocus(Qt::TabFocusReason);
    // Lets the focus change take effect before hasFocus is checked.
    QCoreApplication::processEvents();
    if (!edit.hasFocus()) {
      // A window that is not active gets no focus from Qt; the user's click would give it.
      QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
      QCoreApplication::sendEvent(&edit, &in);
      // TakeError fetches an error the control recorded while handling the focus-in. The error is
      // only logged, and typing is still attempted.
      if (std::exception_ptr error = control.TakeError()) {
        Log(entry.name, QStringLiteral("focus failed"));
      }
    }
    try {
      // An exception ends typing into this control only; the loop goes on with the next entry.
      control.TypeText(entry.demo);
    } catch (const std::exception& e) {
      Log(entry.name, QStringLiteral("typing stopped: ") + Describe(e));
    }
  }
  // With no entries nothing is clicked; otherwise the first control's drop-down button is pressed
  // as a user would.
  if (!entries.empty()) entries.front().control->Button().ToolButton().click();
  QCoreApplication::processEvents();
}

// Only the first QtDate in the entries is tried. The result is null when there is none, or when
// its popup did not become visible after the click.
QWidget* GalleryWindow::OpenCalendar() {
  for (const Entry& entry : entries) {
    auto* date = qobject_cast<QtDate*>(entry.control);
    if (date == nullptr) continue;
    date->Button().ToolButton().click();
    QCoreApplication::processEvents();
    QtCalendarPopup* popup = date->Calendar();
    return popup != nullptr && popup->isVisible() ? popup : nullptr;
  }
  return nullptr;
}

void GalleryWindow::ShowProperties(QtInputControl& control) {
  // The dialog is given a list holding this one control. Its errors go to the log under the
  // control's object name, and exec blocks until it closes.
  QtPropertyDialog dialog({&control}, this);
  connect(&dialog, &QtPropertyDialog::ErrorRaised, this,
          [this, &control](int number, const QString& description) {
            Log(control.objectName(),
                QStringLiteral("property page: error %1 \"%2\"").arg(number).arg(description));
          });
  dialog.exec();
}

bool GalleryWindow::HasForms() {
#if ENTRYBOX_GALLERY_FORMS
  return true;
#else
  return false;
#endif
}

QString GalleryWindow::SaveFormFile(const QString& path) {
#if ENTRYBOX_GALLERY_FORMS
  try {
    FormModel form;
    for (const Entry& entry : entries) {
      MemoryPropertyBag bag;
      entry.control->WriteProperties(bag);
      // The position is taken relative to the central widget and converted from pixels to twips.
      // The width and height come from the control's site as ScaleWidth and ScaleHeight report
      // them.
      const QPoint at = entry.control->mapTo(centralWidget(), QPoint(0, 0));
      form.Controls.push_back(FormControl{
          entry.control->Kind(), entry.name.toStdString(),
          ControlGeometry{PixelsToTwips(at.x()), PixelsToTwips(at.y()),
                          entry.control->Site().ScaleWidth(), entry.control->Site().ScaleHeight()},
          bag.Pairs(), WidgetSettings(*entry.control)});
    }
    SaveForm(std::filesystem::path(path.toStdString()), form);
    // An empty string means success; Save and Open test it with isEmpty.
    return {};
  } catch (const std::exception& e) {
    return Describe(e);
  }
#else
  (void)path;
  return tr("this build has no form files");
#endif
}

QString GalleryWindow::OpenFormFile(const QString& path) {
#if ENTRYBOX_GALLERY_FORMS
  const std::string file = path.toStdString();
  FormModel form;
  try {
    form = LoadForm(std::filesystem::path(file));
  } catch (const std::exception& e) {
    return Describe(e);
  }
  // First every control of the file, loaded into a scratch control of its kind: the
  // gallery changes only when all of them load.
  std::vector<std::pair<Entry*, const FormControl*>> plan;
  for (const FormControl& saved : form.Controls) {
    Entry* target = nullptr;
    for (Entry& entry : entries) {
      // Names are compared as UTF-8 std::strings. With the constructor's distinct names at most
      // one entry matches.
      if (entry.name.toStdString() == saved.Name) target = &entry;
    }
    const QString where = QStringLiteral("form file \"%1\": control \"%2\": ")
                              .arg(path, QString::fromStdString(saved.Name));
    // Every return in this first loop comes before any live control has been touched.
    if (target == nullptr) return where + tr("the gallery has no control of that name");
    if (target->control->Kind() != saved.Kind) {
      return where + tr("is a %1 box, the gallery's is a %2 box")
                         .arg(QString::fromStdString(saved.Kind),
                              QString::fromStdString(target->control->Kind()));
    }
    try {
      // A throwaway headless control of the saved kind, with unconnected events, tests the bag. A
      // bad bag therefore throws here and not in the gallery's control. CheckWidgetSettings
      // validates the widget part against the target without applying it.
      HeadlessContainer scratch;
      ControlEvents quiet;
      auto site = scratch.NewSite(quiet);
      auto control = CreateControl(saved.Kind, *site);
      control->ReadProperties(MemoryPropertyBag(saved.Properties));
      CheckWidgetSettings(*target->control, saved.Widget);
    } catch (const std::exception& e) {
      return where + Describe(e);
    }
    // The pointer into form.Controls stays valid because form lives until this function returns.
    plan.emplace_back(target, &saved);
  }
  // Second pass: every control has loaded on a scratch copy, so each live control now reads its
  // bag and then its widget settings, in file order.
  for (const auto& [entry, saved] : plan) {
    try {
      entry->control->ReadProperties(MemoryPropertyBag(saved->Properties));
      ApplyWidgetSettings(*entry->control, saved->Widget);
    } catch (const std::exception& e) {
      return QStringLiteral("form file \"%1\": control \"%2\": ").arg(path, entry->name) +
             Describe(e);
    }
  }
  return {};
#else
  (void)path;
  return tr("this build has no form files");
#endif
}

// formPath seeds the dialog and is remembered only when opening succeeded. A failure goes both to
// the log and to a warning box.
void GalleryWindow::Open() {
  const QString path = QFileDialog::getOpenFileName(this, tr("Open form"), formPath,
                                                    tr("Forms (*.form *.json);;All files (*)"));
  if (path.isEmpty()) return;
  const QString error = OpenFormFile(path);
  if (!error.isEmpty()) {
    Log(QStringLiteral("File"), error);
    QMessageBox::warning(this, tr("Open form"), error);
    return;
  }
  formPath = path;
  Log(QStringLiteral("File"), tr("opened %1").arg(path));
}

// Mirrors Open: an empty path means the dialog was cancelled, and formPath changes only after a
// successful save.
void GalleryWindow::Save() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Save form"), formPath,
                                                    tr("Forms (*.form *.json);;All files (*)"));
  if (path.isEmpty()) return;
  const QString error = SaveFormFile(path);
  if (!error.isEmpty()) {
    Log(QStringLiteral("File"), error);
    QMessageBox::warning(this, tr("Save form"), error);
    return;
  }
  formPath = path;
  Log(QStringLiteral("File"), tr("saved %1").arg(path));
}

}  // namespace entrybox::gallery
