/*
 * Receives datagrams on a UDP socket and passes each valid one on through the recibido signal with
 * its sender's address. The constructor connects the reader, but nothing arrives until enlazar has
 * bound the socket. The sender setting is read at that moment, so a changed list takes effect at
 * the next enlazar.
 */
#include "mainwindow/APLwAPPMensajeria.h"

#include "data/Conexiones.h"

#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QUdpSocket>

MensajeriaUDP::MensajeriaUDP(QObject *parent) : QObject(parent), m_socket(new QUdpSocket(this))
{
    m_socket->setObjectName("MensajeriaWSK_GET");
    connect(m_socket, &QUdpSocket::readyRead, this, &MensajeriaUDP::leerPendientes);
}

QStringList MensajeriaUDP::remitentesPermitidos()
{
    const QString valor = data::Conexiones::ajuste("RemitentesPermitidos");
    QStringList lista;
    // Blank parts are dropped after trimming: "PC1; ;PC2," gives PC1 and PC2.
    for (const QString &parte : valor.split(QRegularExpression("[;,]"), Qt::SkipEmptyParts))
        if (!parte.trimmed().isEmpty())
            lista << parte.trimmed();
    return lista;
}

QHostAddress MensajeriaUDP::direccionPara(const QStringList &remitentes)
{
    return remitentes.isEmpty() ? QHostAddress(QHostAddress::LocalHost)
                                : QHostAddress(QHostAddress::AnyIPv4);
}

bool MensajeriaUDP::enlazar(quint16 puerto)
{
    // A bound socket has to be closed before it can bind again, so enlazar may be called
    // repeatedly.
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->close();
    return m_socket->bind(direccionPara(remitentesPermitidos()), puerto ? puerto : kPuerto);
}

bool MensajeriaUDP::enlazado() const
{
    return m_socket->state() == QAbstractSocket::BoundState;
}

QHostAddress MensajeriaUDP::direccion() const
{
    return m_socket->localAddress();
}

quint16 MensajeriaUDP::puerto() const
{
    return m_socket->localPort();
}

void MensajeriaUDP::leerPendientes()
{
    // The loop empties the queue because readyRead is not emitted again while a datagram is left
    // unread.
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_socket->receiveDatagram();
        if (d.isValid())
            Q_EMIT recibido(d.data(), d.senderAddress());
    }
}
