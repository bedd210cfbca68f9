/*
 * Receives open-patient requests over UDP and hands the valid ones on as signals. escuchar() sets
 * the accepted senders and binds the socket; from then on readyRead drives leerPendientes(), which
 * checks size, sender and key in that order before it takes a name. The static parsers share one
 * layout, fields split at the separator with the key first, so a change to it has to reach the
 * three of them.
 */
#include "mainwindow/SolicitudesUdp.h"

#include "data/Conexiones.h"
#include "data/TextoArchivo.h"

#include <QHostInfo>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace mainwindow
{

namespace
{
const QChar kSeparadorSolicitud(0x00B6); // "¶"
}

// The key is read from the settings once, here; a later change of the setting reaches this object
// only through establecerClave().
SolicitudesUdp::SolicitudesUdp(QObject *parent)
    : QObject(parent), m_socket(new QUdpSocket(this)), m_clave(clave())
{
    m_socket->setObjectName("MensajeriaWSK_GET");
    connect(m_socket, &QUdpSocket::readyRead, this, &SolicitudesUdp::leerPendientes);
}

SolicitudesUdp::~SolicitudesUdp() = default;

QString SolicitudesUdp::clave()
{
    return data::Conexiones::ajuste("ClaveDatagrama", kClavePredeterminada);
}

QList<QHostAddress> SolicitudesUdp::remitentesConfigurados()
{
    QList<QHostAddress> r;
    const QStringList entradas =
        data::Conexiones::ajuste("RemitentesPermitidos").split(';', Qt::SkipEmptyParts);
    for (const QString &entrada : entradas) {
        const QString t = entrada.trimmed();
        if (t.isEmpty())
            continue;
        QHostAddress direccion;
        if (direccion.setAddress(t)) {
            r << direccion;
            continue;
        }
        // A computer's name: resolved once, when the listener starts.
        const QHostInfo info = QHostInfo::fromName(t);
        // A name may give several addresses, and each is accepted; one that does not resolve adds
        // none.
        r << info.addresses();
    }
    return r;
}

bool SolicitudesUdp::escuchar(quint16 puerto)
{
    const QStringList listados =
        data::Conexiones::ajuste("RemitentesPermitidos").split(';', Qt::SkipEmptyParts);
    // This replaces whatever list establecerRemitentes() was given before. The bind below goes by
    // the entries as written, not by what they resolved to: with a single name that does not
    // resolve it still binds to every address, and remitentePermitido() then accepts loopback
    // only.
    establecerRemitentes(remitentesConfigurados());
    // Other computers can reach the listener only when some are listed.
    const QHostAddress direccion = listados.isEmpty() ? QHostAddress(QHostAddress::LocalHost)
                                                      : QHostAddress(QHostAddress::Any);
    return escuchar(direccion, puerto);
}

bool SolicitudesUdp::escuchar(const QHostAddress &direccion, quint16 puerto)
{
    // A socket already bound has to be closed before it can bind again, so calling this twice
    // moves the listener. If the bind fails, the listener stays closed and errorTexto() gives the
    // reason.
    cerrar();
    return m_socket->bind(direccion, puerto);
}

void SolicitudesUdp::cerrar()
{
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->close();
}

void SolicitudesUdp::establecerRemitentes(const QList<QHostAddress> &remitentes)
{
    m_remitentes = remitentes;
}

void SolicitudesUdp::establecerClave(const QString &clave)
{
    m_clave = clave;
}

quint16 SolicitudesUdp::puertoLocal() const
{
    return m_socket->localPort();
}

QHostAddress SolicitudesUdp::direccionLocal() const
{
    return m_socket->localAddress();
}

QString SolicitudesUdp::errorTexto() const
{
    return m_socket->errorString();
}

QString SolicitudesUdp::nombreSolicitado(const QByteArray &datagrama, const QString &clave)
{
    const QStringList campos = data::Texto::decodificar(datagrama).split(kSeparadorSolicitud);
    // With an empty key, a datagram starting with the separator would match, hence the isEmpty()
    // test. Fields after the second are ignored.
    if (campos.size() < 2 || clave.isEmpty() || campos.at(0) != clave)
        return QString();
    return campos.at(1);
}

bool SolicitudesUdp::soloClave(const QByteArray &datagrama, const QString &clave)
{
    const QStringList campos = data::Texto::decodificar(datagrama).split(kSeparadorSolicitud);
    // split() gives at least one field even for an empty text, so at(0) exists; value(1) is empty
    // when there is no separator, so the key alone and the key followed by "¶" both count.
    return !clave.isEmpty() && campos.at(0) == clave && campos.value(1).isEmpty();
}

QString SolicitudesUdp::detalleSinClave(const QByteArray &datagrama)
{
    // The key is the listener's shared secret: the error window and the log
    // show where it stood, never its value.
    QStringList campos = data::Texto::decodificar(datagrama).split(kSeparadorSolicitud);
    campos[0] = QString::fromUtf8(kClaveOculta);
    return campos.join(kSeparadorSolicitud);
}

bool SolicitudesUdp::remitentePermitido(const QHostAddress &remitente) const
{
    if (remitente.isNull())
        return false;
    if (remitente.isLoopback())
        return true;
    for (const QHostAddress &permitido : m_remitentes) {
        // An IPv4 sender reported in its IPv6-mapped form still matches its plain IPv4 entry.
        if (permitido.isEqual(remitente, QHostAddress::ConvertV4MappedToIPv4))
            return true;
    }
    return false;
}

void SolicitudesUdp::leerPendientes()
{
    // Every waiting datagram is read now, whatever becomes of it, so that
    // none is served late.
    QStringList nombres;
    QStringList sinNombre;
    while (m_socket->hasPendingDatagrams()) {
        const qint64 tamano = m_socket->pendingDatagramSize();
        if (tamano < 0 || tamano > kMaximoBytes) {
            // Reading zero bytes discards the datagram; left in the queue, it would be met again
            // on each turn and the loop would not end. A size of 8192 passes, 8193 is dropped
            // here.
            m_socket->readDatagram(nullptr, 0);
            continue;
        }
        const QNetworkDatagram datagrama = m_socket->receiveDatagram(kMaximoBytes);
        if (!remitentePermitido(datagrama.senderAddress()))
            continue;
        const QString nombre = nombreSolicitado(datagrama.data(), m_clave);
        if (!nombre.isEmpty())
            nombres << nombre;
        else if (soloClave(datagrama.data(), m_clave))
            sinNombre << detalleSinClave(datagrama.data());
    }
    // Signals go out after the queue is drained, from local lists, so a slot that runs its own
    // event loop can re-enter this method without disturbing them. Nameless requests come first,
    // then names in order of arrival.
    for (const QString &detalle : sinNombre)
        Q_EMIT solicitudSinNombre(detalle);
    for (const QString &nombre : nombres)
        Q_EMIT abrirPaciente(nombre);
}

} // namespace mainwindow
