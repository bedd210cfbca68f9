#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class QUdpSocket;

namespace mainwindow
{

// Open-patient requests of the appointment diary: one datagram holding the
// request key, "¶" and the patient's full name (Windows-1252, UTF-8 accepted).
// The listener only receives; it never answers.
class SolicitudesUdp : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 kPuerto = 1255;
    static constexpr const char *kClavePredeterminada = "SHNFFYIYH-VU-Hnxfhthn";
    // Larger datagrams are read and dropped.
    static constexpr qint64 kMaximoBytes = 8192;

    explicit SolicitudesUdp(QObject *parent = nullptr);
    ~SolicitudesUdp() override;

    // The request key: the local setting ClaveDatagrama, by default the
    // family's defined key.
    static QString clave();
    // The computers of the appointment diary allowed to send requests, from
    // the local setting RemitentesPermitidos (addresses or host names
    // separated by ';').
    static QList<QHostAddress> remitentesConfigurados();

    // Binds as the installation says: 127.0.0.1 while no sender is listed,
    // every address when the diary runs on other computers.
    bool escuchar(quint16 puerto = kPuerto);
    // Binds to the given address (tests use 127.0.0.1 and a free port).
    bool escuchar(const QHostAddress &direccion, quint16 puerto);
    void cerrar();

    // Senders accepted besides this computer's own loopback.
    void establecerRemitentes(const QList<QHostAddress> &remitentes);
    // The key the datagrams must carry (compared exactly).
    void establecerClave(const QString &clave);

    quint16 puertoLocal() const;
    QHostAddress direccionLocal() const;
    QString errorTexto() const;

    // The name a datagram asks for, or "" when the datagram is not a request:
    // another key (compared exactly, no trimming) or no name.
    static QString nombreSolicitado(const QByteArray &datagrama, const QString &clave);

    // A datagram that carries the key and no name.
    static bool soloClave(const QByteArray &datagrama, const QString &clave);
    // What stands in for the key in the detail of such a datagram.
    static constexpr const char *kClaveOculta = "[clave]";
    // The text of such a datagram, its key replaced by kClaveOculta.
    static QString detalleSinClave(const QByteArray &datagrama);

    bool remitentePermitido(const QHostAddress &remitente) const;

Q_SIGNALS:
    // A valid request from an allowed sender.
    void abrirPaciente(const QString &nombre);
    // A request from an allowed sender with the right key and no name. The
    // detail is the text received with the key shown as kClaveOculta, as the
    // error window and the log show it.
    void solicitudSinNombre(const QString &detalle);

private:
    void leerPendientes();

    QUdpSocket *m_socket = nullptr;
    QList<QHostAddress> m_remitentes;
    QString m_clave;
};

} // namespace mainwindow
