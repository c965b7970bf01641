// A GTK 3 window that offers a "text/uri-list" drag, the way a file manager does: the X11
// drag-and-drop test presses the pointer on it and carries the list to the program. It offers
// one file's URI, or a list file's bytes exactly as they are (any list another program could
// offer, well-formed or not). With --direct it ignores the window's proxy instead (direct_drop.hpp).
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "direct_drop.hpp"

namespace {

struct Source {
    std::string list;  // the bytes offered
};

void on_drag_data_get(GtkWidget* /*widget*/, GdkDragContext* /*context*/, GtkSelectionData* data,
                      guint /*info*/, guint /*time*/, gpointer user_data) {
    const auto* source = static_cast<const Source*>(user_data);
    gtk_selection_data_set(data, gdk_atom_intern_static_string("text/uri-list"), 8,
                           reinterpret_cast<const guchar*>(source->list.data()),
                           static_cast<gint>(source->list.size()));
}

gboolean quit_main_loop(gpointer /*user_data*/) {
    gtk_main_quit();
    return G_SOURCE_REMOVE;
}

// The window stays a while after the drag: the target still sends its XdndFinished to it, and a
// vanished source window would make that a BadWindow error in the target.
void on_drag_end(GtkWidget* /*widget*/, GdkDragContext* /*context*/, gpointer /*user_data*/) {
    g_timeout_add(3000, quit_main_loop, nullptr);
}

[[nodiscard]] bool read_list(const char* path, std::string& list) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    list.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

// Usage: dovrelle_dnd_source FILE X Y — offers FILE's URI;
//        dovrelle_dnd_source --uri-list LIST X Y — offers the bytes of the file LIST.
// Shows a 100×80 source window at (X, Y) until one drag ends.
// Or: dovrelle_dnd_source --direct LIST WINDOW X Y — drops LIST's bytes straight on the window.
int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "--direct") == 0) {
        std::string list;
        if (!read_list(argv[2], list)) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 2;
        }
        return run_direct_drop(std::strtoul(argv[3], nullptr, 0), std::atoi(argv[4]), std::atoi(argv[5]),
                               list);
    }
    const bool raw = argc == 5 && std::strcmp(argv[1], "--uri-list") == 0;
    if (argc != 4 && !raw) {
        std::fprintf(stderr, "usage: %s FILE X Y | %s --uri-list LIST X Y\n", argv[0], argv[0]);
        return 2;
    }
    gtk_init(&argc, &argv);
    const char* const* place = raw ? argv + 3 : argv + 2;
    Source source;
    if (raw) {
        if (!read_list(argv[2], source.list)) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 2;
        }
    } else {
        GError* error = nullptr;
        gchar* uri = g_filename_to_uri(argv[1], nullptr, &error);
        if (uri == nullptr) {
            std::fprintf(stderr, "not an absolute path: %s\n", error != nullptr ? error->message : argv[1]);
            return 2;
        }
        source.list = std::string(uri) + "\r\n";
        g_free(uri);
    }

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "dovrelle-dnd-source");
    gtk_window_set_default_size(GTK_WINDOW(window), 100, 80);
    gtk_window_move(GTK_WINDOW(window), std::atoi(place[0]), std::atoi(place[1]));
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    GtkWidget* box = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(window), box);
    GtkTargetEntry target{const_cast<gchar*>("text/uri-list"), 0, 0};
    gtk_drag_source_set(box, GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_COPY);
    g_signal_connect(box, "drag-data-get", G_CALLBACK(on_drag_data_get), &source);
    g_signal_connect(box, "drag-end", G_CALLBACK(on_drag_end), nullptr);

    gtk_widget_show_all(window);
    std::printf("ready\n");
    std::fflush(stdout);
    gtk_main();
    return 0;
}
