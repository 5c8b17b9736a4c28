// The channel by which a second start of the viewer hands its request to the viewer running.
#pragma once

#include <optional>

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

namespace veltrano::help {

// What the viewer is asked to show: a help file and a context number as given.
struct ViewerRequest {
    QString file;
    QString context;
    friend bool operator==(const ViewerRequest&, const ViewerRequest&) = default;
};

// One line: "open <file> <context>\n", both fields percent-encoded UTF-8.
QByteArray EncodeRequest(const ViewerRequest& request);
std::optional<ViewerRequest> DecodeRequest(const QByteArray& line);

// The server's name for this user; the socket lies in the temporary folder.
QString ViewerServerName();

enum class SendResult { Delivered, NoViewer, NotAnswered };
// Hands the request to the viewer listening on serverName and waits for its answer.
SendResult SendToRunningViewer(const QString& serverName, const ViewerRequest& request,
                               int timeoutMs = 3000);

// Listens for requests of later starts and reports each one it receives.
class ViewerServer : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxRequestBytes = 64 * 1024;
    static constexpr int kClientTimeoutMs = 5000;

    explicit ViewerServer(QObject* parent = nullptr);

    // Starts listening. A socket left behind by a viewer that no longer runs is removed;
    // fails when a living viewer already listens on the name.
    bool Listen(const QString& serverName);
    QString ErrorString() const { return error_; }

signals:
    void RequestReceived(const veltrano::help::ViewerRequest& request);

private:
    void AcceptConnections();

    QLocalServer server_;
    QString error_;
};

}  // namespace veltrano::help
