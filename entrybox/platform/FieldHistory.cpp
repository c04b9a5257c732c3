/*
 * Implements the undo history. Begin copies the state before a keystroke, and End compares it with
 * the state after, pushing a step only when the text changed. Consecutive typed characters fold
 * into one step while a typing run is open. Undo and Redo move states between two lists capped at
 * kDepth and write them back through the field's setters.
 */
#include "entrybox/platform/FieldHistory.h"

#include <utility>

#include "entrybox/platform/EditField.h"
#include "entrybox/platform/Keys.h"

namespace entrybox {

namespace {
constexpr int16_t kKeyY = 89;
constexpr int16_t kKeyZ = 90;

// Ctrl+Shift+Z is excluded here because IsRedoKey takes it as redo.
bool IsUndoKey(int16_t keyCode, int16_t shift) {
  return keyCode == kKeyZ && (shift & keys::kCtrl) != 0 && (shift & keys::kShift) == 0;
}
bool IsRedoKey(int16_t keyCode, int16_t shift) {
  if ((shift & keys::kCtrl) == 0) return false;
  return keyCode == kKeyY || (keyCode == kKeyZ && (shift & keys::kShift) != 0);
}
}  // namespace

FieldState FieldState::Of(const EditField& field) {
  return {field.Text(), field.SelStart(), field.SelLength()};
}

void FieldHistory::Push(std::deque<FieldState>& list, FieldState state) {
  list.push_back(std::move(state));
  // The 101st push drops the oldest step, so the list never exceeds kDepth.
  if (list.size() > kDepth) list.pop_front();
}

namespace {
// Copies into the buffer `state` already has.
void Assign(FieldState& state, const FieldState& from) {
  state.text.assign(from.text);
  state.selStart = from.selStart;
  state.selLength = from.selLength;
}
}  // namespace

void FieldHistory::Begin(const FieldState& now) {
  Assign(before, now);
}

void FieldHistory::End(const FieldState& after, bool typed) {
  if (before.text == after.text) {
    // A caret move or a selection ends a typing run; a key that changed nothing does not.
    if (inRun && before != after) inRun = false;
    return;
  }
  // A typed key joins the run only if the state before it equals where the run ended, so nothing
  // moved the caret or text in between; the run's first step must still be on the undo list.
  const bool joinsRun = typed && inRun && runEnd == before && !undo.empty();
  if (!joinsRun) Push(undo, before);
  // Any new change makes the redo list stale.
  redo.clear();
  inRun = typed;
  if (typed) Assign(runEnd, after);
}

bool FieldHistory::IsHistoryKey(int16_t keyCode, int16_t shift) {
  return IsUndoKey(keyCode, shift) || IsRedoKey(keyCode, shift);
}

bool FieldHistory::ActOnKeyDown(EditField& field, int16_t keyCode, int16_t shift) {
  if (!IsHistoryKey(keyCode, shift)) return false;
  // On a locked field the key is still consumed, but the text stays unchanged.
  if (field.Locked()) return true;
  if (IsUndoKey(keyCode, shift)) {
    Undo(field);
  } else {
    Redo(field);
  }
  return true;
}

void FieldHistory::Restore(EditField& field, const FieldState& state) {
  field.SetText(state.text);
  field.SetSelStart(state.selStart);
  field.SetSelLength(state.selLength);
}

bool FieldHistory::Undo(EditField& field) {
  if (undo.empty()) return false;
  FieldState step = std::move(undo.back());
  undo.pop_back();
  // After an undo or redo, the next typed character starts a new step.
  inRun = false;
  // The current state goes to redo before Restore overwrites it, so Redo can return to it.
  Push(redo, FieldState::Of(field));
  Restore(field, step);
  return true;
}

bool FieldHistory::Redo(EditField& field) {
  if (redo.empty()) return false;
  FieldState step = std::move(redo.back());
  redo.pop_back();
  inRun = false;
  Push(undo, FieldState::Of(field));
  Restore(field, step);
  return true;
}

void FieldHistory::Clear() {
  undo.clear();
  redo.clear();
  inRun = false;
}

}  // namespace entrybox
