/*
 * Runs the `page` and `print page` script commands against one property page at a time, hosted
 * headlessly. `page NAME [controls]` builds the page through CreatePage and selects the named
 * controls, or else the current one, by wrapping each in a ControlAccess kept in a list. `page
 * edit`, `page blur` and `page apply` then act on that page's fields, and `print page` writes one
 * line holding every field's value. The page, the selection and the host are shared state replaced
 * on each `page NAME`, so every other page command needs a page open first or it throws "no page
 * open".
 */
#include "PageCommands.h"

#include <list>
#include <string>
#include <vector>

#include "entrybox/headless/HeadlessPageHost.h"
#include "entrybox/pages/DateFormat.h"
#include "entrybox/pages/PageFactory.h"
#include "entrybox/values/Number.h"
#include "entrybox/values/Strings.h"

namespace entrybox::script {

namespace {

// Returns the word at index i or throws a SyntaxError naming what was wanted, so a missing token
// and a quoted string fail alike.
const std::string& WordAt(const std::vector<Token>& tokens, size_t i, const char* what) {
  if (i >= tokens.size() || tokens[i].kind != Token::Kind::Word) {
    throw SyntaxError(std::string("expected ") + what);
  }
  return tokens[i].word;
}

// Tokens beyond the first n make the line invalid; fewer are left to the readers that asked for
// each word.
void ExpectEnd(const std::vector<Token>& tokens, size_t n) {
  if (tokens.size() > n) throw SyntaxError("too many words");
}

// A number word converted as a host language would for a 16- or 32-bit parameter.
double NumberAt(const std::vector<Token>& tokens, size_t i, const char* what) {
  double value = 0;
  if (!ParseNumber(WordAt(tokens, i, what), value)) {
    throw SyntaxError(std::string("expected ") + what);
  }
  return value;
}

class PageCommands : public CommandSet {
 public:
  // Returns false for a line it does not own, so Runner can offer it to the next command set or
  // report an unknown command. Errors inside a line it owns throw instead of returning false.
  bool Execute(Runner& runner, const std::vector<Token>& tokens,
               std::vector<std::string>& out) override {
    if (tokens.empty() || tokens[0].kind != Token::Kind::Word) return false;
    const std::string& command = tokens[0].word;
    if (command == "print") {
      // Only `print page` belongs here; any other `print` word is left for the next command set.
      if (tokens.size() < 2 || tokens[1].kind != Token::Kind::Word || tokens[1].word != "page") {
        return false;
      }
      ExpectEnd(tokens, 2);
      Print(out);
      return true;
    }
    if (command != "page") return false;
    // A second word that is none of edit, blur or apply is taken as a page name.
    const std::string& what = WordAt(tokens, 1, "a page name, edit, blur or apply");
    if (what == "edit") {
      Edit(tokens);
    } else if (what == "blur") {
      const std::string& name = WordAt(tokens, 2, "a field");
      ExpectEnd(tokens, 3);
      Field(name).LoseFocus();
    } else if (what == "apply") {
      ExpectEnd(tokens, 2);
      // Page() only checks that a page is open before the host confirms.
      Page();
      host.Confirm();
    } else {
      Open(runner, tokens);
    }
    return true;
  }

 private:
  // Every `page NAME` opens a new page: fields empty, nothing changed.
  void Open(Runner& runner, const std::vector<Token>& tokens) {
    // Control names are resolved before the old page is dropped, so a bad name throws with the
    // current page still open.
    std::vector<InputControl*> controls;
    for (size_t i = 2; i < tokens.size(); ++i) {
      controls.push_back(&runner.ControlNamed(WordAt(tokens, i, "a control name")));
    }
    if (controls.empty()) controls.push_back(&runner.CurrentControl());
    // The page is released before the selection it was built over, and the changed flag is reset
    // before the new page exists. If CreatePage then fails, no page is left open.
    page.reset();
    selection.clear();
    host.SetChanged(false);
    page = CreatePage(tokens[1].word, host);
    if (!page) throw SyntaxError("unknown page " + tokens[1].word);
    std::vector<PropertyAccess*> selected;
    for (InputControl* c : controls) {
      // The list keeps each ControlAccess at a fixed address, so the pointers handed to the host
      // stay valid as more are added.
      selected.push_back(&selection.emplace_back(*c));
    }
    host.Select(std::move(selected));
  }

  PropertyPage& Page() {
    if (!page) throw SyntaxError("no page open");
    return *page;
  }

  // A field by name; "opt2" names option 2 of the frame "opt".
  PageField& Field(const std::string& name) {
    // Plain fields are looked up first; otherwise a name such as "opt2" returns the whole option
    // group, and the index found is dropped.
    if (PageField* f = Page().FieldNamed(name)) return *f;
    int32_t index = 0;
    if (OptionGroup* group = OptionNamed(name, index)) return *group;
    throw SyntaxError("no field " + name + " on " + Page().Name());
  }

  // Matches name case-insensitively against each option frame's name followed by an option number:
  // a frame "opt" with three options answers "opt0", "opt1" and "opt2", and "OPT1" too, setting
  // index to 1.
  OptionGroup* OptionNamed(const std::string& name, int32_t& index) {
    for (PageField* f : Page().Fields()) {
      if (f->Kind() != FieldKind::Options) continue;
      auto* group = static_cast<OptionGroup*>(f);
      for (size_t i = 0; i < group->Options().size(); ++i) {
        if (EqualsNoCase(name, f->Name() + std::to_string(i))) {
          index = static_cast<int32_t>(i);
          return group;
        }
      }
    }
    return nullptr;
  }

  void Edit(const std::vector<Token>& tokens) {
    const std::string& name = WordAt(tokens, 2, "a field");
    // Together with ExpectEnd this needs exactly four tokens: page edit NAME VALUE.
    if (tokens.size() < 4) throw SyntaxError("expected a value");
    ExpectEnd(tokens, 4);
    int32_t index = 0;
    // Option names are tried first, so "page edit opt2 click" switches on option 2; an option
    // takes the word click rather than a number.
    if (OptionGroup* group = OptionNamed(name, index)) {
      if (WordAt(tokens, 3, "click") != "click") throw SyntaxError("expected click");
      group->SwitchOn(index);
      return;
    }
    PageField& field = Field(name);
    switch (field.Kind()) {
      case FieldKind::Text:
        if (tokens[3].kind != Token::Kind::String) throw SyntaxError("expected a text");
        static_cast<TextField&>(field).SetText(tokens[3].text);
        break;
      case FieldKind::Check:
        // A check box takes a number word, e.g. 1 from "page edit chkX 1", converted to 16 bits.
        static_cast<CheckBox&>(field).SetValue(ToInt16(NumberAt(tokens, 3, "0, 1 or 2")));
        break;
      case FieldKind::List:
        static_cast<ListField&>(field).SetListIndex(ToInt32(NumberAt(tokens, 3, "an index")));
        break;
      case FieldKind::Options:
        // A frame name without an option number cannot be edited.
        throw SyntaxError("click one of the options " + name + "0 ...");
    }
  }

  void Print(std::vector<std::string>& out) {
    PropertyPage& p = Page();
    // Builds one line such as `page changed=true txtName="abc" chkBold=1`, with texts quoted by
    // QuoteText and every other kind as an integer.
    std::string line = std::string("page changed=") + (host.Changed() ? "true" : "false");
    for (const PageField* f : p.Fields()) {
      // The locale field is printed only when it holds a tag, so that pages of controls
      // with no locale print as they always have.
      if (f->Name() == "txtLocale" && static_cast<const TextField*>(f)->Text().empty()) continue;
      line += " " + f->Name() + "=";
      switch (f->Kind()) {
        case FieldKind::Text:
          line += QuoteText(static_cast<const TextField*>(f)->Text());
          break;
        case FieldKind::Check:
          line += std::to_string(static_cast<const CheckBox*>(f)->Value());
          break;
        case FieldKind::List:
          line += std::to_string(static_cast<const ListField*>(f)->ListIndex());
          break;
        case FieldKind::Options:
          line += std::to_string(static_cast<const OptionGroup*>(f)->Value());
          break;
      }
    }
    // Only a date-format page adds its format string after the fields.
    if (const auto* date = dynamic_cast<const DateFormat*>(&p)) {
      line += " sFormat=" + QuoteText(date->Format());
    }
    out.push_back(line);
  }

  std::list<ControlAccess> selection;  // stable addresses for the host
  HeadlessPageHost host;
  std::unique_ptr<PropertyPage> page;  // goes before the host it is registered with
};

}  // namespace

std::unique_ptr<CommandSet> MakePageCommands() {
  return std::make_unique<PageCommands>();
}

}  // namespace entrybox::script
