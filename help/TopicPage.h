// The viewer's page: a text browser that shows the help file's own pictures and nothing from
// anywhere else.
#pragma once

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QTextBrowser>
#include <QTimer>

namespace veltrano::help {

class HelpFile;

class TopicPage : public QTextBrowser {
    Q_OBJECT
public:
    explicit TopicPage(QWidget* parent = nullptr);

    // Pictures are the file's own, or regular files of at most the picture limit lying in
    // folder itself (no link, no subfolder). The file must outlive its use here.
    void SetPictureSource(const HelpFile* file, const QString& folder);

    // Every resource the page asks for comes through here: a picture by its plain name, or a
    // box saying why it is not shown. Nothing else is loaded.
    QVariant loadResource(int type, const QUrl& name) override;

    // Shows a page; its pictures are fitted to the page's width, and fitted again when the
    // page grows or shrinks.
    void ShowHtml(const QString& html);
    // Shows a page laid out anew where the reader was: at the same scroll position.
    void ShowHtmlInPlace(const QString& html);

    // Why pictures of the pages shown so far were not shown, one line each.
    QStringList PictureProblems() const { return problems_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage PictureFor(const QString& name);
    // The width a picture may take: the page's, less its margins.
    int FitWidth() const;
    QImage NotShown(const QString& problem) const;

    const HelpFile* file_ = nullptr;
    QString folder_;
    QHash<QString, QImage> cache_;
    QStringList problems_;
    QString html_;
    int fittedTo_ = 0;      // the fit width of the pictures in the cache
    bool anyNarrowed_ = false;  // a picture of the page is shown narrower than its own width
    int widest_ = 0;        // the widest picture of the page, at its own width
    QTimer* refit_;
};

}  // namespace veltrano::help
