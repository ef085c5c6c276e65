// The filter commands: every row of the filter table runs through one
// command, whose dialog the row names (filters/filter_table.h). A menu item
// reaches its row by the row's component name.
#include <QAction>
#include <QMenu>

#include "app/main_window.h"
#include "forms/colour_settings_form.h"
#include "forms/custom_filter_form.h"
#include "forms/drawing_palette_form.h"
#include "forms/error_handler.h"
#include "forms/font_writer_form.h"
#include "forms/form_registry.h"
#include "forms/mosaic_form.h"
#include "forms/power_changer_form.h"

namespace pxv {

void TForm1::ConnectFilterCommands() {
  for (const TFilterFamily& family : FilterFamilies()) {
    for (const TTrueColourFilter& filter : family.TrueColour)
      ConnectFilterItem(filter.Command.MenuItem, [this, &filter](int parameter) { RunFilter(filter, parameter); });
    for (const TSurfaceFilter& filter : family.Surface)
      ConnectFilterItem(filter.Command.MenuItem, [this, &filter](int) { RunFilter(filter); });
  }
}

void TForm1::ConnectFilterItem(const char* name, const std::function<void(int parameter)>& run) {
  QAction* item = MenuItem(name);
  if (item == nullptr) return;  // a row without its item: the menu wiring test names it
  // The items of a row's submenu pass their Tag; a plain item passes 0.
  const QList<QAction*> items = item->menu() != nullptr ? item->menu()->actions() : QList<QAction*>{item};
  for (QAction* action : items) {
    commandItems_.insert(action->objectName().toStdString());
    const int parameter = item->menu() != nullptr ? action->data().toInt() : 0;
    connect(action, &QAction::triggered, this, [run, parameter] { RunCommand([&] { run(parameter); }); });
  }
}

void TForm1::PrepareColourDialog(TFilterCode code, const TFilterCommand& command) {
  document_.SetPendingColourCode(code);
  Forms().DrawingPalette->ShowActiveTool();
  const TFilterArgument& first = command.Arguments[0];
  Forms().ColourSettings->Prepare(first.Minimum, first.Maximum, first.Default, command.Arguments[3].Name != nullptr);
}

// The true-colour road runs the dialog inside the runner, after the snapshot.
void TForm1::RunFilter(const TTrueColourFilter& filter, int parameter) {
  const TFilterCommand& command = filter.Command;
  TFilterDialog dialog;
  switch (command.Dialog) {
    case TFilterDialogKind::None:
      break;
    case TFilterDialogKind::Strength:
      dialog = [&strength = command.Arguments[0]](TFilterArguments& arguments) {
        arguments.Strength = Forms().FilterStrength->AskStrength(strength.Maximum, strength.Default);
        return true;
      };
      break;
    case TFilterDialogKind::Colour:
      PrepareColourDialog(filter.Code, command);
      dialog = [](TFilterArguments& arguments) {
        Forms().ColourSettings->ShowModal();
        arguments.Colour = Forms().ColourSettings->Sliders();
        return true;
      };
      break;
    case TFilterDialogKind::CustomKernel:
      // Opened with the emboss kernel; the filter runs with what the dialog
      // holds when it closes.
      dialog = [](TFilterArguments& arguments) {
        TForm13& kernel = *Forms().CustomFilter;
        kernel.ResetKernel();
        kernel.ShowModal();
        arguments.Options = kernel.Options();
        return true;
      };
      break;
    case TFilterDialogKind::FontWriter:
      // Its close box writes nothing.
      dialog = [this](TFilterArguments& arguments) {
        TForm14& writer = *Forms().FontWriter;
        if (!writer.Execute()) return false;
        const TFontWriting writing = writer.Writing();
        picture_.Canvas().Font = writing.Font;
        arguments.Options = writing;
        return true;
      };
      break;
    case TFilterDialogKind::MosaicSize:
      dialog = [this](TFilterArguments& arguments) {
        TBitmap mosaic;
        if (!Forms().MosaicSize->Execute(picture_, mosaic)) return false;
        arguments.Options = std::move(mosaic);
        return true;
      };
      break;
  }
  ApplyFilter(filter.Code, parameter, picture_, dialog);
}

// The surface road has no dialog step: the colour dialog comes first, then
// the runner applies the sliders as they stand however the dialog was closed.
void TForm1::RunFilter(const TSurfaceFilter& filter) {
  TColourSliders s;
  if (filter.Command.Dialog == TFilterDialogKind::Colour) {
    PrepareColourDialog(filter.Code, filter.Command);
    Forms().ColourSettings->ShowModal();
    s = Forms().ColourSettings->Sliders();
  }
  ApplySurfaceFilter(filter.Code, s.Blue, s.Green, s.Red, s.Alpha, picture_);
}

}  // namespace pxv
