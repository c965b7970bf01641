#include "platform/gtk_dialogs.hpp"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cctype>
#include <string>

#include "platform/window_display_loss.hpp"
#include "platform/x_io_error_handler.hpp"

namespace dovrelle {

namespace {

// While a dialog is on screen its loop reads GDK's own connection, which meets a lost server
// before the window's does: its loss ends the program as the window's does, instead of by GDK's
// _exit without a word. Only the main thread uses this connection.
void end_program_on_gdk_display_loss() {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || GDK_IS_X11_DISPLAY(display) == 0) {
        return;
    }
    // Never destroyed: GDK never closes its default display, so X calls on the connection may
    // come until the process ends. Held here so that the leak checker finds it still reachable.
    static const ConnectionLossHandler* const k_handler =
        end_program_on_display_loss(gdk_x11_display_get_xdisplay(display)).release();
    (void)k_handler;
}

[[nodiscard]] bool gtk_ready() {
    // gtk_init_check only once: GTK cannot be initialised again after a failure either.
    static const bool k_ready = [] {
        const bool ready = gtk_init_check(nullptr, nullptr) != 0;
        // GDK has put its own I/O error handler in front, which ends the process from whatever
        // thread meets a lost connection; the drop target's thread must still end quietly.
        install_x_io_error_handler();
        if (ready) {
            end_program_on_gdk_display_loss();
        }
        return ready;
    }();
    return k_ready;
}

// Lets GTK finish closing the dialog before control returns to the GLFW loop.
void drain_gtk_events() {
    while (gtk_events_pending() != 0) {
        gtk_main_iteration();
    }
}

// A glob that matches the extension in any letter case ("docx" → "*.[dD][oO][cC][xX]").
[[nodiscard]] std::string case_insensitive_glob(std::string_view extension) {
    std::string glob = "*.";
    for (char c : extension) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u) != 0) {
            glob += '[';
            glob += static_cast<char>(std::tolower(u));
            glob += static_cast<char>(std::toupper(u));
            glob += ']';
        } else {
            glob += c;
        }
    }
    return glob;
}

void add_filter(GtkWidget* dialog, const FileFilter& filter) {
    GtkFileFilter* gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
    for (const auto& extension : filter.extensions) {
        gtk_file_filter_add_pattern(gtk_filter, case_insensitive_glob(extension).c_str());
    }
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), gtk_filter);
}

[[nodiscard]] std::optional<std::filesystem::path> run_chooser(GtkWidget* dialog) {
    std::optional<std::filesystem::path> chosen;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
        if (name != nullptr) {
            chosen = std::filesystem::path(name);
            g_free(name);
        }
    }
    gtk_widget_destroy(dialog);
    drain_gtk_events();
    return chosen;
}

}  // namespace

std::optional<std::filesystem::path> gtk_open_dialog(std::string_view title, const FileFilter& filter) {
    if (!gtk_ready()) {
        return std::nullopt;
    }
    const std::string owned_title(title);
    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(owned_title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                    GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    add_filter(dialog, filter);
    return run_chooser(dialog);
}

std::optional<std::filesystem::path> gtk_save_dialog(std::string_view title, std::string_view default_name,
                                                     const FileFilter& filter) {
    if (!gtk_ready()) {
        return std::nullopt;
    }
    const std::string owned_title(title);
    const std::string owned_name(default_name);
    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(owned_title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                    GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), owned_name.c_str());
    add_filter(dialog, filter);
    return run_chooser(dialog);
}

}  // namespace dovrelle
