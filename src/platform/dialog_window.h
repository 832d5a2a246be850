// Modal dialogs as logic over a small window interface. A dialog's logic (a DialogHandler) fills and reads
// its controls by id through a DialogWindow; the platform runs it in a real window made from the library's
// dialog template of that id (Windows), or reports that it cannot (Linux, which shows no window). Tests run
// the same logic in an in-memory window.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorix::platform {

// What the user did to a control.
enum class ControlEvent {
  kClicked,  // a button, a check box or a radio button; also 1 (OK) and 2 (Cancel, Escape, close box)
  kSelectionChanged,  // a combo box or a list box
  kScrolled,          // a slider moved
};

// The controls of one running dialog, by id. Ids that the template lacks are ignored; reads give empty
// values. Indexes count from 0; -1 is "none".
class DialogWindow {
 public:
  virtual void SetCaption(std::string_view text) = 0;
  virtual void SetText(int id, std::string_view text) = 0;
  // A label's or an edit's text; for a combo box the text its edit field shows.
  virtual std::string Text(int id) = 0;
  virtual void Enable(int id, bool enabled) = 0;
  virtual void Show(int id, bool shown) = 0;

  // Combo boxes and list boxes. A sorted control (as its template says) inserts in order.
  virtual void ClearItems(int id) = 0;
  virtual int AddItem(int id, std::string_view text) = 0;  // the index it got
  virtual int ItemCount(int id) = 0;
  virtual std::string ItemText(int id, int index) = 0;
  virtual int Selection(int id) = 0;
  virtual void Select(int id, int index) = 0;  // -1 clears the selection
  // The first item after `after` (wrapping round, -1 for the start) whose text begins with `prefix`, without
  // regard to case; -1 when none does.
  virtual int FindItemPrefix(int id, int after, std::string_view prefix) = 0;
  // A combo box whose edit field the user cannot type into.
  virtual void SetEditReadOnly(int id) = 0;

  // Check boxes and radio buttons.
  virtual bool Checked(int id) = 0;
  virtual void SetChecked(int id, bool checked) = 0;

  // Sliders.
  virtual void SetSliderRange(int id, int min, int max) = 0;
  virtual void SetSliderPosition(int id, int position) = 0;
  virtual int SliderPosition(int id) = 0;

  // Draws the picture of a JPEG file stretched into the control's whole area, now and at every repaint;
  // false (and nothing drawn) when the file is not a picture.
  virtual bool ShowPicture(int id, const std::string& jpeg_path) = 0;

  // A message box with an OK button only and no owner window; returns when the user closed it.
  virtual void ShowMessage(std::string_view text, std::string_view caption) = 0;

  // Ends the modal run with this result.
  virtual void End(int result) = 0;

 protected:
  ~DialogWindow() = default;
};

class DialogHandler {
 public:
  // The window exists and shows its template's texts. False when the handler ended the dialog.
  virtual bool OnInit(DialogWindow& window) = 0;
  virtual void OnControl(DialogWindow& window, int id, ControlEvent event) = 0;

 protected:
  ~DialogHandler() = default;
};

// Runs the dialog of template `template_id` modally over `parent` (null: no owner) and returns the result
// it ended with; -1 when no window can be shown, which on Linux is always.
int RunModalDialog(int template_id, DialogHandler& handler, DialogWindow* parent);

// How a dialog opens the dialogs it leads to; tests put their own in place of RunModalDialog.
using ModalRunner = std::function<int(int template_id, DialogHandler& handler, DialogWindow* parent)>;

}  // namespace quorix::platform
