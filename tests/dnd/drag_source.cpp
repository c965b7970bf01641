// A GTK 3 window that offers one file as a "text/uri-list" drag, the way a file manager does:
// the X11 drag-and-drop test presses the pointer on it and carries the file to the program.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Source {
    std::string uri;
};

void on_drag_data_get(GtkWidget* /*widget*/, GdkDragContext* /*context*/, GtkSelectionData* data,
                      guint /*info*/, guint /*time*/, gpointer user_data) {
    const auto* source = static_cast<const Source*>(user_data);
    gchar* uris[] = {const_cast<gchar*>(source->uri.c_str()), nullptr};
    gtk_selection_data_set_uris(data, uris);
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

}  // namespace

// Usage: dovrelle_dnd_source FILE X Y — shows a 100×80 source window at (X, Y) until one drag ends.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE X Y\n", argv[0]);
        return 2;
    }
    gtk_init(&argc, &argv);
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(argv[1], nullptr, &error);
    if (uri == nullptr) {
        std::fprintf(stderr, "not an absolute path: %s\n", error != nullptr ? error->message : argv[1]);
        return 2;
    }
    Source source{uri};
    g_free(uri);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "dovrelle-dnd-source");
    gtk_window_set_default_size(GTK_WINDOW(window), 100, 80);
    gtk_window_move(GTK_WINDOW(window), std::atoi(argv[2]), std::atoi(argv[3]));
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
