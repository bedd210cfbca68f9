/*
 * Checks the UDP listener through which other programs ask the main window to open a patient: a
 * datagram made of the shared key, a separator and a name must open that patient, and other
 * datagrams must leave the session alone. Parsing, the key setting and the sender rules are tested
 * by calling SolicitudesUdp directly. The remaining tests bind a listener to a port chosen by the
 * system, send from a separate socket and wait on signal spies or the session, because reading
 * happens in the event loop. The clinic fixture is shared by the run, while the session, the
 * pending-changes flag, the messages and the log are put back before each test.
 */
#include "core/Servicios.h"
#include "data/Conexiones.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "fixtures/ClinicaPrueba.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/PacienteActual.h"
#include "mainwindow/SolicitudesUdp.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

using namespace mainwindow;

namespace
{

const QString kClave = "SHNFFYIYH-VU-Hnxfhthn";
// In Windows-1252 this separator is the single byte B6, in UTF-8 the two bytes C2 B6, so a
// listener that takes both encodings must tell them apart before it can split the datagram.
const QChar kParrafo(0x00B6);

QByteArray en1252(const QString &texto)
{
    return data::Texto::a1252(texto);
}

// Puts a key under [General] of the program folder's Conexiones.ini.
void ponerAjuste(const QString &clave, const QString &valor)
{
    QStringList lineas;
    // A failed check here leaves this helper and marks the running test as failed, but the caller
    // goes on with its next statement.
    QVERIFY(data::Texto::leerLineas(data::Conexiones::rutaIni(), lineas));
    const int general = lineas.indexOf("[General]");
    QVERIFY(general >= 0);
    // The old value goes first, so the key does not end up twice in the file. The "=" in the
    // prefix keeps longer keys that merely begin alike.
    lineas.removeIf([&](const QString &l) { return l.startsWith(clave + "="); });
    lineas.insert(general + 1, clave + "=" + valor);
    QVERIFY(data::Texto::escribirLineas(data::Conexiones::rutaIni(), lineas,
                                        data::Texto::Respaldo::Utf8, true)
                .ok);
}

// The main window's own listener and current patient, on a free loopback port.
struct Escucha {
    // Declaration order matters: the window is built first because the references below are taken
    // from its components, and the spies need those references. Destruction runs backwards, so the
    // spies go before the objects they watch.
    mainwindow::APLwAPP ventana;
    SolicitudesUdp &udp = *ventana.componentes()->solicitudes();
    PacienteActual &paciente = *ventana.componentes()->paciente();
    QSignalSpy pedidos{&udp, &SolicitudesUdp::abrirPaciente};
    QSignalSpy cambios{&paciente, &PacienteActual::pacienteCambiado};
    QSignalSpy modulos{&paciente, &PacienteActual::moduloCambiar};

    // Port 0 lets the system pick a free port, which enviar() then reads back with puertoLocal();
    // a fixed number could clash with another program.
    bool escuchar() { return udp.escuchar(QHostAddress::LocalHost, 0); }
};

} // namespace

// Qt Test runs init() before each test function and each data row, and initTestCase() and
// cleanupTestCase() once. Tests that write settings first create a ClinicaPrueba of their own
// instead of changing the ini file with only the shared one in place.
class TstUdp : public QObject
{
    Q_OBJECT

    ClinicaPrueba *m_clinica = nullptr;

    // Sends datagrams to the listener and lets them arrive.
    void enviar(SolicitudesUdp &escucha, const QList<QByteArray> &datagramas)
    {
        // Sending only hands the datagrams to the system. The listener reads them when the caller
        // next runs the event loop, so callers must wait before they check any effect.
        QUdpSocket emisor;
        for (const QByteArray &d : datagramas)
            QCOMPARE(emisor.writeDatagram(d, QHostAddress::LocalHost, escucha.puertoLocal()),
                     qint64(d.size()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = new ClinicaPrueba;
        QVERIFY(m_clinica->valida());
        // The two history numbers differ so that a test can tell from the session which patient
        // was opened.
        QVERIFY(m_clinica->agregarPaciente("H8", "María José Núñez", "52123"));
        QVERIFY(m_clinica->agregarPaciente("H9", "Pedro Gómez", "52124"));
    }
    void cleanupTestCase() { delete m_clinica; }

    void init()
    {
        // The session outlives a single test, so a patient opened earlier would still be there.
        // The reset comes before the assignments because it would wipe them.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvPermisoPacientesAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosAcceso = true;
        // conCambiosRechazaYNoQuedaPendiente() switches this flag on. Left on after a failure
        // there, it would make later requests be refused.
        core::moduloPacientes().proPAC_FormDatos_Cambios(false);
        m_clinica->plataforma()->mensajes.clear();
        // Two tests count the fields or lines of SE.log, and a line left by an earlier test would
        // shift those counts.
        QFile::remove(m_clinica->programa() + "SE.log");
    }

    // Although declared among the private slots, this is not run as a test: Qt Test takes only
    // slots that return void and have no parameters.
    QStringList avisos() const { return m_clinica->plataforma()->textos(); }

    void interpretar_data()
    {
        // An empty expected name stands for "no usable request". It covers a wrong key as well as
        // a right key without a name, since nombreSolicitado() gives the same result for both.
        QTest::addColumn<QByteArray>("datagrama");
        QTest::addColumn<QString>("nombre");
        const QString maria = "María José Núñez";
        QTest::newRow("windows-1252") << en1252(kClave + kParrafo + maria) << maria;
        QTest::newRow("utf-8") << (kClave + kParrafo + maria).toUtf8() << maria;
        QTest::newRow("campos de mas")
            << en1252(kClave + kParrafo + maria + kParrafo + "x") << maria;
        QTest::newRow("clave en minusculas")
            << en1252(kClave.toLower() + kParrafo + maria) << QString();
        // The separator must follow the key directly; a single blank between them already makes it
        // another key.
        QTest::newRow("blanco tras la clave")
            << en1252(kClave + " " + kParrafo + maria) << QString();
        QTest::newRow("otra clave") << en1252("OTRA" + QString(kParrafo) + maria) << QString();
        QTest::newRow("solo la clave") << en1252(kClave) << QString();
        QTest::newRow("clave sin nombre") << en1252(kClave + kParrafo) << QString();
        QTest::newRow("vacio") << QByteArray() << QString();
    }
    void interpretar()
    {
        QFETCH(QByteArray, datagrama);
        QFETCH(QString, nombre);
        QCOMPARE(SolicitudesUdp::nombreSolicitado(datagrama, kClave), nombre);
    }

    void claveEsUnAjuste()
    {
        // Read before and after the ini file changes, clave() gives two different values in one
        // process, so the key is not fixed by the first call.
        QCOMPARE(SolicitudesUdp::clave(), kClave);
        ClinicaPrueba otra;
        ponerAjuste("ClaveDatagrama", "Otra-Clave");
        QCOMPARE(SolicitudesUdp::clave(), QString("Otra-Clave"));
        SolicitudesUdp escucha;
        QCOMPARE(SolicitudesUdp::nombreSolicitado(en1252("Otra-Clave" + QString(kParrafo) + "Ana"),
                                                  SolicitudesUdp::clave()),
                 QString("Ana"));
    }

    void remitentes()
    {
        SolicitudesUdp escucha;
        // Without a configured list just this computer may send, over IPv4 or IPv6. A null
        // address, which names no sender, is refused too.
        QVERIFY(escucha.remitentePermitido(QHostAddress::LocalHost));
        QVERIFY(escucha.remitentePermitido(QHostAddress::LocalHostIPv6));
        QVERIFY(!escucha.remitentePermitido(QHostAddress("192.168.1.20")));
        QVERIFY(!escucha.remitentePermitido(QHostAddress()));
        escucha.establecerRemitentes({QHostAddress("192.168.1.20")});
        QVERIFY(escucha.remitentePermitido(QHostAddress("192.168.1.20")));
        // A socket that serves both IP families reports an IPv4 sender in this mapped form, so it
        // has to match the plain IPv4 entry of the list.
        QVERIFY(escucha.remitentePermitido(QHostAddress("::ffff:192.168.1.20")));
        QVERIFY(!escucha.remitentePermitido(QHostAddress("192.168.1.21")));
    }

    void enlazaSegunRemitentes()
    {
        ClinicaPrueba otra;
        {
            // This escuchar() takes no address and chooses one itself: loopback while no outside
            // sender is configured, something wider once there is one. The inner block closes the
            // first listener before the setting changes.
            SolicitudesUdp escucha;
            QVERIFY(escucha.escuchar(0));
            QCOMPARE(escucha.direccionLocal(), QHostAddress(QHostAddress::LocalHost));
        }
        // The blank after the semicolon must not become part of the second address; the check on
        // .21 further down would fail if it did.
        ponerAjuste("RemitentesPermitidos", "192.168.1.20; 192.168.1.21");
        QCOMPARE(SolicitudesUdp::remitentesConfigurados().size(), 2);
        SolicitudesUdp escucha;
        QVERIFY(escucha.escuchar(0));
        QVERIFY(escucha.direccionLocal() != QHostAddress(QHostAddress::LocalHost));
        QVERIFY(escucha.remitentePermitido(QHostAddress("192.168.1.21")));
    }

    void datagramaAbrePaciente()
    {
        Escucha e;
        QVERIFY2(e.escuchar(), qPrintable(e.udp.errorTexto()));
        enviar(e.udp, {en1252(kClave + kParrafo + "María José Núñez")});
        // The 30 seconds are an upper limit for a slow machine; wait() returns as soon as the
        // signal comes.
        QVERIFY(e.pedidos.wait(30000));
        // Served once the socket's handler has returned.
        QTRY_COMPARE(data::sesion().ZUVGLvPacienteNombre, QString("María José Núñez"));
        QCOMPARE(data::sesion().ZUVGLvPacienteNoHistoria, QString("H8"));
        QCOMPARE(e.paciente.textoBotonBuscar(), QString("María José Núñez"));
        QCOMPARE(e.modulos.size(), 1);
        QCOMPARE(data::sesion().ZUVGLvModuloVisible, 1);
    }

    void datagramasSinEfecto()
    {
        Escucha e;
        QVERIFY(e.escuchar());
        // Three datagrams, one signal: the lower-case key and the 9000 bytes without a key are
        // dropped, while the unknown name passes the key check and is asked for.
        enviar(e.udp, {en1252(kClave.toLower() + kParrafo + "María José Núñez"),
                       en1252(kClave + kParrafo + "Nadie Conocido"), QByteArray(9000, 'x')});
        // The unknown name is the only request; it opens nothing.
        QVERIFY(e.pedidos.wait(30000));
        // The signal may come before the last datagram has been read. The pause gives it time to
        // be handled, so that a count of one says something about all three.
        QTest::qWait(100);
        QCOMPARE(e.pedidos.size(), 1);
        QCOMPARE(e.pedidos.at(0).at(0).toString(), QString("Nadie Conocido"));
        QCOMPARE(e.cambios.size(), 0);
        QVERIFY(data::sesion().ZUVGLvPacienteNombre.isEmpty());
        QVERIFY(avisos().isEmpty());
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    // The key and no name: reported with the error window, whose DETALLE and
    // the log line carry the text received; a wrong key stays silent.
    void claveSinNombreSeReporta_data()
    {
        // The third row has an empty name followed by another field, which must still appear in
        // the report although the request names nobody.
        QTest::addColumn<QString>("recibido");
        QTest::newRow("solo la clave") << kClave;
        QTest::newRow("clave y separador") << kClave + kParrafo;
        QTest::newRow("nombre vacio y mas campos") << kClave + kParrafo + kParrafo + "Turnexa";
    }
    void claveSinNombreSeReporta()
    {
        QFETCH(QString, recibido);
        Escucha e;
        QVERIFY(e.escuchar());
        QStringList detalles;
        QStringList procesos;
        const auto anterior = m_clinica->plataforma()->alEjecutar;
        // The handler looks into the dialog before passing it on to the previous one, which
        // finishes it as usual. It holds references to locals of this function and must be taken
        // out before they go.
        m_clinica->plataforma()->alEjecutar = [&](QDialog &d) {
            if (auto *caja = d.findChild<QPlainTextEdit *>("Label7"))
                detalles << caja->toPlainText();
            if (auto *proceso = d.findChild<QLabel *>("Label6"))
                procesos << proceso->text();
            return anterior(d);
        };
        const int antes = m_clinica->erroresMostrados().size();
        enviar(e.udp, {en1252(recibido)});
        QTRY_COMPARE_WITH_TIMEOUT(m_clinica->erroresMostrados().size(), antes + 1, 30000);
        m_clinica->plataforma()->alEjecutar = anterior;
        // What was received, with the shared key itself left out.
        QString esperado = recibido;
        // Only the key at the start is replaced, so the key plus separator is expected as
        // "[clave]¶" and any later field stays as received.
        esperado.replace(0, kClave.size(), QString("[clave]"));
        QCOMPARE(detalles, QStringList{esperado});
        QCOMPARE(procesos, QStringList{"MensajeriaWSK_GET_DataArrival"});
        QFile log(m_clinica->programa() + "SE.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList campos =
            data::Texto::decodificar(log.readAll()).trimmed().split(QLatin1Char('|'));
        // Ten fields also prove that a single line was written: two such lines split at the bar
        // would give nineteen pieces.
        QCOMPARE(campos.size(), 10);
        QCOMPARE(campos.at(3), QString("APLwAPP"));
        QCOMPARE(campos.at(4), QString("MensajeriaWSK_GET_DataArrival"));
        QCOMPARE(campos.at(6), esperado);
        QVERIFY(!campos.join(QLatin1Char('|')).contains(kClave));
        QCOMPARE(e.cambios.size(), 0);

        // Neither datagram carries the exact key, so the error count must stay where the first
        // part left it after the pause.
        enviar(e.udp, {en1252("OTRA" + QString(kParrafo)), en1252(kClave.toLower())});
        QTest::qWait(200);
        QCOMPARE(m_clinica->erroresMostrados().size(), antes + 1);
    }

    // Any program of this computer can send the key alone by the thousand.
    // The first makes the error window; while the user looks at it the
    // others are counted, not shown, and told in one line of the log when it
    // closes; a good request sent meanwhile still opens its patient. A later
    // flood is counted from nothing.
    void milSolicitudesSinNombre()
    {
        Escucha e;
        QVERIFY(e.escuchar());
        // This spy counts requests as they are read, whether or not a window follows, which makes
        // it the measure of how far the flood has got.
        QSignalSpy leidas(&e.udp, &SolicitudesUdp::solicitudSinNombre);
        // The key alone and the key with the separator and no name, in turn.
        const auto sinNombre = [](int cuantas) {
            QList<QByteArray> r;
            for (int i = 0; i < cuantas; ++i)
                r << en1252(i % 2 == 0 ? kClave : kClave + kParrafo);
            return r;
        };
        const int antes = m_clinica->erroresMostrados().size();
        const auto anterior = m_clinica->plataforma()->alEjecutar;
        // `total` requests, `primeras` at once as a flood begins, the rest
        // while the window is open, a few at a time so that the system drops
        // none, each read before the next are sent. Then, with
        // `pacienteEnMedio`, a good request.
        struct Oleada {
            int ventanas = 0;
            bool todasLeidas = false;
            bool pacienteAbierto = false;
        };
        const auto oleada = [&](int primeras, int total, bool pacienteEnMedio) {
            Oleada o;
            leidas.clear();
            m_clinica->plataforma()->alEjecutar = [&](QDialog &d) {
                // Only the first dialog drives the flood. The handler runs while that window is
                // open, and qWaitFor() keeps the event loop turning so the listener goes on
                // reading; a further dialog would merely be counted.
                if (++o.ventanas == 1) {
                    int enviadas = primeras;
                    // Waits for what has been sent, then sends up to 50 more. With 100 at first
                    // and 1000 in total that makes 18 further batches; with 1 and 21, one batch of
                    // 20. A timeout ends the loop and leaves todasLeidas false.
                    while (QTest::qWaitFor([&] { return leidas.size() >= enviadas; }, 30000) &&
                           enviadas < total) {
                        const int estas = qMin(50, total - enviadas);
                        enviar(e.udp, sinNombre(estas));
                        enviadas += estas;
                    }
                    o.todasLeidas = leidas.size() == total;
                    // Each one read is handled while the window is still open.
                    QCoreApplication::sendPostedEvents();
                    if (pacienteEnMedio) {
                        enviar(e.udp, {en1252(kClave + kParrafo + "Pedro Gómez")});
                        // Expects the first patient change of this window, so the good request
                        // fits in one flood only; the second call passes false.
                        o.pacienteAbierto =
                            QTest::qWaitFor([&] { return e.cambios.size() == 1; }, 30000);
                    }
                }
                return anterior(d);
            };
            enviar(e.udp, sinNombre(primeras));
            // The window opens inside this wait, so the wait cannot return before the handler
            // above has finished. A warning is used because QVERIFY cannot return from a lambda
            // that yields a value; the caller then finds ventanas at 0.
            if (!QTest::qWaitFor([&] { return o.ventanas == 1; }, 30000))
                qWarning("no error window");
            // Leaves time for the summary line to be logged, and for an unwanted second window to
            // show up while the counting handler is still in place.
            QTest::qWait(200);
            m_clinica->plataforma()->alEjecutar = anterior;
            return o;
        };
        // Trimming drops the final line end, which would otherwise count as an empty last line. A
        // log that cannot be opened gives an empty list.
        const auto lineasLog = [&] {
            QFile log(m_clinica->programa() + "SE.log");
            return log.open(QIODevice::ReadOnly)
                       ? data::Texto::decodificar(log.readAll()).trimmed().split("\r\n")
                       : QStringList();
        };

        const Oleada primera = oleada(100, 1000, true);
        QVERIFY(primera.todasLeidas);
        QVERIFY(primera.pacienteAbierto);
        QCOMPARE(data::sesion().ZUVGLvPacienteNombre, QString("Pedro Gómez"));
        QCOMPARE(primera.ventanas, 1);
        QCOMPARE(m_clinica->erroresMostrados().size(), antes + 1);
        QStringList lineas = lineasLog();
        // One line for the error window and one for the summary: of 1000 requests the first is
        // shown and the other 999 are counted.
        QCOMPARE(lineas.size(), 2);
        QVERIFY2(lineas.at(1).contains("otras 999 solicitudes"), qPrintable(lineas.at(1)));

        const Oleada segunda = oleada(1, 21, false);
        QVERIFY(segunda.todasLeidas);
        QCOMPARE(segunda.ventanas, 1);
        QCOMPARE(m_clinica->erroresMostrados().size(), antes + 2);
        lineas = lineasLog();
        // The log grows from two lines to four. The new summary says 20, from 21 requests less the
        // one shown, which proves that the 999 were not carried over.
        QCOMPARE(lineas.size(), 4);
        QVERIFY2(lineas.at(3).contains("otras 20 solicitudes"), qPrintable(lineas.at(3)));
        QVERIFY(!lineas.join('\n').contains(kClave));
    }

    void conCambiosRechazaYNoQuedaPendiente()
    {
        Escucha e;
        QVERIFY(e.escuchar());
        // With unsaved changes the listener still emits its request; the refusal comes later, as a
        // notice, and must leave both the patient and the pending-changes flag as they were.
        core::moduloPacientes().proPAC_FormDatos_Cambios(true);
        enviar(e.udp, {en1252(kClave + kParrafo + "María José Núñez")});
        QVERIFY(e.pedidos.wait(30000));
        QTRY_COMPARE(avisos(), QStringList{PacienteActual::textoSolicitudRechazada()});
        QCOMPARE(e.cambios.size(), 0);
        QVERIFY(core::moduloPacientes().ZUVPACvFormDatosCambios());

        // The refused request was read: the next one opens its own patient
        // and the old one never comes back.
        core::moduloPacientes().proPAC_FormDatos_Cambios(false);
        enviar(e.udp, {en1252(kClave + kParrafo + "Pedro Gómez")});
        QVERIFY(e.pedidos.wait(30000));
        QTRY_COMPARE(data::sesion().ZUVGLvPacienteNombre, QString("Pedro Gómez"));
        QTest::qWait(100);
        // Two requests, one change and one notice: the first was refused and the second served,
        // with nothing replayed after the pause.
        QCOMPARE(e.pedidos.size(), 2);
        QCOMPARE(e.cambios.size(), 1);
        QCOMPARE(avisos().size(), 1);
    }

    void todoElLoteSeLee()
    {
        SolicitudesUdp escucha;
        QVERIFY(escucha.escuchar(QHostAddress::LocalHost, 0));
        QSignalSpy pedidos(&escucha, &SolicitudesUdp::abrirPaciente);
        QList<QByteArray> muchos;
        // The twenty are sent before the event loop runs again, so many may be waiting at one read
        // notice. A listener that took one datagram per notice would stall with the rest unread.
        for (int i = 0; i < 20; ++i)
            muchos << en1252(kClave + kParrafo + "Pedro Gómez");
        enviar(escucha, muchos);
        QTRY_COMPARE_WITH_TIMEOUT(pedidos.size(), 20, 30000);
    }
};

// The test class is declared in this .cpp, so its moc output has to be included below for the
// slots to be found.
QTEST_MAIN(TstUdp)
#include "tst_udp.moc"
