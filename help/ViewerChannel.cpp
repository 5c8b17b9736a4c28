// The single-viewer channel over a local socket.
#include "ViewerChannel.h"

#include <memory>

#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace veltrano::help {

namespace {
constexpr char kOpen[] = "open";
constexpr char kAnswer[] = "ok\n";
}  // namespace

QByteArray EncodeRequest(const ViewerRequest& request) {
    return QByteArray(kOpen) + ' ' + QUrl::toPercentEncoding(request.file) + ' ' +
           QUrl::toPercentEncoding(request.context) + '\n';
}

std::optional<ViewerRequest> DecodeRequest(const QByteArray& line) {
    const QList<QByteArray> fields = line.trimmed().split(' ');
    if (fields.size() != 3 || fields.at(0) != kOpen) return std::nullopt;
    return ViewerRequest{QUrl::fromPercentEncoding(fields.at(1)),
                         QUrl::fromPercentEncoding(fields.at(2))};
}

QString ViewerServerName() {
#ifdef Q_OS_UNIX
    return QStringLiteral("veltrano-help-%1").arg(::getuid());
#else
    QString user = qEnvironmentVariable("USERNAME", QStringLiteral("user"));
    return QStringLiteral("veltrano-help-") + QString::fromLatin1(QUrl::toPercentEncoding(user));
#endif
}

SendResult SendToRunningViewer(const QString& serverName, const ViewerRequest& request,
                               int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs)) return SendResult::NoViewer;
    socket.write(EncodeRequest(request));
    if (!socket.waitForBytesWritten(timeoutMs)) return SendResult::NotAnswered;
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(timeoutMs)) return SendResult::NotAnswered;
        answer += socket.readAll();
        if (answer.size() > 64) return SendResult::NotAnswered;
    }
    return answer == kAnswer ? SendResult::Delivered : SendResult::NotAnswered;
}

ViewerServer::ViewerServer(QObject* parent) : QObject(parent) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &ViewerServer::AcceptConnections);
}

bool ViewerServer::Listen(const QString& serverName) {
    error_.clear();
    // Listening with access options replaces whatever has the name, so ask first whether a
    // viewer answers there; only a socket that nobody answers on is stale.
    QLocalSocket probe;
    probe.connectToServer(serverName);
    if (probe.waitForConnected(500)) {
        error_ = QStringLiteral("another viewer listens on %1").arg(serverName);
        return false;
    }
    if (server_.listen(serverName)) return true;
    if (server_.serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(serverName);
        if (server_.listen(serverName)) return true;
    }
    error_ = server_.errorString();
    return false;
}

void ViewerServer::AcceptConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kClientTimeoutMs, socket, [socket] { socket->abort(); });
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf('\n');
            if (end < 0) {
                if (buffer->size() > kMaxRequestBytes) socket->abort();
                return;
            }
            const auto request = DecodeRequest(buffer->left(end));
            buffer->clear();
            if (!request) {
                socket->abort();
                return;
            }
            socket->write(kAnswer);
            socket->flush();
            socket->disconnectFromServer();
            emit RequestReceived(*request);
        });
    }
}

}  // namespace veltrano::help
