// A test-only drag source for the end-to-end drop run: a small window at the screen's top left
// that, when pressed, drags what its command line names, through the platform's real drag and
// drop, as a file manager or a text editor would. It prints the action the drop ended in
// ("copy", "move", "link" or "ignore") and exits a few seconds later: the target may ask for
// the dragged data after the drop, and only a living source can give it.
// Usage: drag_source FILE...   or   drag_source --text TEXT
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

constexpr int kLingerMs = 5000;

class DragSource final : public QWidget {
  public:
    explicit DragSource(QStringList arguments)
        : arguments_(std::move(arguments)) {
        setWindowTitle(QStringLiteral("drag source"));
        setGeometry(20, 20, 160, 80);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        auto* data = new QMimeData;
        if (arguments_.value(0) == QLatin1String("--text")) {
            data->setText(arguments_.value(1));
        } else {
            // As file managers offer files: their URLs, and the URLs as text too.
            QList<QUrl> urls;
            QStringList text;
            for (const QString& path : arguments_) {
                urls.append(QUrl::fromLocalFile(path));
                text.append(urls.constLast().toString());
            }
            data->setUrls(urls);
            data->setText(text.join(u'\n'));
        }
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action =
            drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        const char* name = action == Qt::CopyAction   ? "copy"
                           : action == Qt::MoveAction ? "move"
                           : action == Qt::LinkAction ? "link"
                                                      : "ignore";
        QTextStream(stdout) << name << Qt::endl;
        hide();
        QTimer::singleShot(kLingerMs, qApp, &QApplication::quit);
    }

  private:
    QStringList arguments_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    DragSource source(arguments);
    source.show();
    return QApplication::exec();
}
