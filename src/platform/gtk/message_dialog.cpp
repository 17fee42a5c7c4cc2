#include <gtk/gtk.h>

#include "platform/platform.hpp"

namespace aul::platform {

void show_message(const std::string& text) {
  if (!gtk_init_check(nullptr, nullptr)) return;  // no display: the caller has printed it already
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO, GTK_BUTTONS_OK, "%s",
                                             text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "Aulavera");
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

}  // namespace aul::platform
