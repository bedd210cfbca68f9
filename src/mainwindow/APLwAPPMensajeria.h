#pragma once

#include <QHostAddress>
#include <QObject>

class QUdpSocket;

// The main window's datagram socket MensajeriaWSK_GET: receive only, nothing
// is ever sent. It listens on 127.0.0.1 while the allowed-sender list
// ("RemitentesPermitidos" in the [General] section of Conexiones.ini) is
// empty, and on every address when the list names the computers of the
// appointment diary. Every pending datagram is read, so the socket never
// fills up; what a datagram asks for is up to whoever listens to `recibido`.
class MensajeriaUDP : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 kPuerto = 1255;

    explicit MensajeriaUDP(QObject *parent = nullptr);

    // Binds the socket; false (and silently so for the window) when the port is
    // taken. `puerto` 0 means the documented port.
    bool enlazar(quint16 puerto = 0);
    bool enlazado() const;
    QHostAddress direccion() const;
    quint16 puerto() const;

    // The allowed senders as written in the setting (names or addresses, split
    // on ';' or ','), empty when the listener is local only.
    static QStringList remitentesPermitidos();
    // The address the socket binds for that list.
    static QHostAddress direccionPara(const QStringList &remitentes);

    QUdpSocket *socket() const { return m_socket; }

Q_SIGNALS:
    void recibido(const QByteArray &datos, const QHostAddress &remitente);

private:
    void leerPendientes();

    QUdpSocket *m_socket;
};
