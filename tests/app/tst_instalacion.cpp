#include "app/Programa.h"
#include "core/Lanzador.h"
#include "core/Servicios.h"
#include "data/Carpetas.h"
#include "data/Conexiones.h"
#include "data/EscrituraArchivo.h"
#include "data/Sesion.h"
#include "fixtures/DocumentosFalsos.h"
#include "fixtures/OrigenesMalos.h"
#include "fixtures/PlataformaPrueba.h"
#include "structures/PaginaDiseno.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>

// The program's wiring as main() checks it before the sign-in: every
// interface and every window code needs its implementation, and the stand-ins
// of what this version lacks tell the user so and keep nothing.
class TstInstalacion : public QObject
{
    Q_OBJECT

    QStringList textos() const
    {
        QStringList t;
        for (const PlataformaPrueba::MensajeVisto &m : m_plataforma->mensajes)
            t << m.mensaje.texto;
        return t;
    }

    std::unique_ptr<PlataformaPrueba> m_plataforma;

private Q_SLOTS:
    void init()
    {
        data::reiniciarSesion();
        m_plataforma = std::make_unique<PlataformaPrueba>();
    }
    void cleanup() { m_plataforma.reset(); }

    void completaArranca()
    {
        QCOMPARE(app::instalarPrograma(), QStringList());
        QVERIFY(app::comprobarInstalacion());
        QVERIFY(m_plataforma->mensajes.isEmpty());
    }

    // The start reads the data-source file before anything else: one that
    // is not there is a first start; one that is there and cannot be read
    // stops it, in a window that names the file and says why.
    void origenesIlegiblesNoArranca()
    {
        QTemporaryDir programa;
        QVERIFY(programa.isValid());
        const QByteArray antes = qgetenv("CLINARA_HOME");
        qputenv("CLINARA_HOME", QFile::encodeName(programa.path()));
        const bool primerInicio = app::comprobarOrigenes();
        const QString ini = data::Conexiones::rutaIni();
        const bool carpeta = QDir().mkdir(ini);
        const bool ilegible = !app::comprobarOrigenes();
        if (antes.isEmpty())
            qunsetenv("CLINARA_HOME");
        else
            qputenv("CLINARA_HOME", antes);
        QVERIFY(primerInicio);
        QVERIFY(carpeta);
        QVERIFY(ilegible);
        QCOMPARE(m_plataforma->mensajes.size(), 1);
        const ui::Mensaje m = m_plataforma->mensajes.first().mensaje;
        QCOMPARE(m.icono, ui::IconoMensaje::Critico);
        QVERIFY2(m.texto.contains(ini + " no es un archivo común"), qPrintable(m.texto));
        QVERIFY2(m.texto.contains("no se creó ni se cambió nada"), qPrintable(m.texto));
        // Nothing was written beside it.
        QCOMPARE(QDir(programa.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Conexiones.ini"});
    }

    // Nor is one that is there and holds nothing the program can use: the
    // start stops in a window that names the file and says why (main ends
    // with exit code 3), and writes nothing; an ordinary file lets it go on.
    void origenesSinSeccionNoArranca_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("motivo");
        for (const origenesmalos::Fila &f :
             origenesmalos::sinSeccion() + origenesmalos::ajustesMalos() + origenesmalos::comunes())
            QTest::newRow(qPrintable(f.nombre)) << f.bytes << f.motivo;
    }
    void origenesSinSeccionNoArranca()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, motivo);
        QTemporaryDir programa;
        QVERIFY(programa.isValid());
        const QByteArray antes = qgetenv("CLINARA_HOME");
        qputenv("CLINARA_HOME", QFile::encodeName(programa.path()));
        const QString ini = data::Conexiones::rutaIni();
        bool escrito = false;
        {
            QFile f(ini);
            escrito = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        }
        const bool sigue = app::comprobarOrigenes();
        if (antes.isEmpty())
            qunsetenv("CLINARA_HOME");
        else
            qputenv("CLINARA_HOME", antes);
        QVERIFY(escrito);
        QCOMPARE(
            QDir(programa.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"Conexiones.ini"});
        if (motivo.isEmpty()) {
            QVERIFY(sigue);
            QVERIFY(m_plataforma->mensajes.isEmpty());
            return;
        }
        QVERIFY(!sigue);
        QCOMPARE(m_plataforma->mensajes.size(), 1);
        const ui::Mensaje m = m_plataforma->mensajes.first().mensaje;
        QCOMPARE(m.icono, ui::IconoMensaje::Critico);
        QVERIFY2(m.texto.contains(ini) && m.texto.contains(motivo) &&
                     m.texto.contains("no se creó ni se cambió nada"),
                 qPrintable(m.texto));
    }

    // Every start removes what a write killed half-way left of the
    // data-source file (its passwords) and of the remembered sign-in: the
    // temporaries the writer marked, never a name that only looks like one
    // (tst_barridos holds the whole table).
    void restosDeEscrituraAlIniciar()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray antes = qgetenv("CLINARA_HOME");
        const QString usuarioAntes = data::Carpetas::usuario();
        qputenv("CLINARA_HOME", QFile::encodeName(dir.path() + "/programa"));
        data::Carpetas::establecerUsuario(dir.path() + "/usuario");
        const QString marca = QString::fromLatin1(data::kMarcaTemporal);
        const QStringList restos = {"programa/.Conexiones.ini" + marca + "AbCdEf",
                                    "usuario/.IS.zuvis" + marca + "QwErTy",
                                    "usuario/.Cifrado.clave" + marca + "ZxCvBn"};
        const QStringList quedan = {"programa/Conexiones.ini", "programa/SE.log.AbCdEf",
                                    "programa/Conexiones.ini.AbCdEf", "usuario/IS.zuvis",
                                    "usuario/IS.zuvis.QwErTy"};
        bool escritos = QDir(dir.path()).mkdir("programa") && QDir(dir.path()).mkdir("usuario");
        for (const QString &n : restos + quedan) {
            QFile f(dir.filePath(n));
            escritos = escritos && f.open(QIODevice::WriteOnly) && f.write("x") == 1;
        }
        app::barrerRestosDeEscritura();
        if (antes.isEmpty())
            qunsetenv("CLINARA_HOME");
        else
            qputenv("CLINARA_HOME", antes);
        data::Carpetas::establecerUsuario(usuarioAntes);
        QVERIFY(escritos);
        for (const QString &n : restos)
            QVERIFY2(!QFile::exists(dir.filePath(n)), qPrintable(n));
        for (const QString &n : quedan)
            QVERIFY2(QFile::exists(dir.filePath(n)), qPrintable(n));
    }

    void faltaUnaVentanaYUnServicioNoArranca()
    {
        QVERIFY(app::instalarPrograma().isEmpty());
        {
            const core::SustitucionVentana sinEntidades(core::VentanaEntidades,
                                                        core::FabricaVentana());
            const core::Sustitucion<core::Documentos> sinDocumentos(nullptr);
            QVERIFY(!app::comprobarInstalacion());
            QCOMPARE(m_plataforma->mensajes.size(), 1);
            const ui::Mensaje &m = m_plataforma->mensajes.first().mensaje;
            QCOMPARE(m.icono, ui::IconoMensaje::Critico);
            QCOMPARE(m.texto,
                     app::textoInstalacionIncompleta({"Documentos", "ventana 5 (ZUVwEntidades)"}));
        }
        // Put back, the wiring is whole again.
        QVERIFY(app::comprobarInstalacion());
    }

    void sinPaginaDeDisenoNoArranca()
    {
        QVERIFY(app::instalarPrograma().isEmpty());
        {
            const structures::SustitucionFabricaPagina sinPagina(nullptr);
            QVERIFY(!app::comprobarInstalacion());
            QCOMPARE(m_plataforma->mensajes.size(), 1);
            QCOMPARE(m_plataforma->mensajes.first().mensaje.texto,
                     app::textoInstalacionIncompleta({"FabricaPaginaDiseno"}));
        }
        QVERIFY(app::comprobarInstalacion());
    }

    void segundoRegistroRechazado()
    {
        app::instalarPrograma();
        core::Documentos *propio = &core::documentos();
        DocumentosFalsos otro;
        QVERIFY(!core::registrar(&otro));
        QCOMPARE(&core::documentos(), propio);

        int llamadas = 0;
        QVERIFY(!core::registrarVentana(core::VentanaEntidades, [&](QWidget *) -> QDialog * {
            ++llamadas;
            return nullptr;
        }));
        core::proVentanaModalMostrar(core::VentanaEntidades, 0, 0, 3000, 3000);
        QCOMPARE(llamadas, 0);
    }

    // The save confirmation is the editor's own window; its answer is left in
    // the session.
    void confirmacionGuardar()
    {
        app::instalarPrograma();
        m_plataforma->alEjecutar = [](QDialog &d) {
            auto *si = d.findChild<QAbstractButton *>("BotonGuardar");
            if (si)
                si->click();
            return 0;
        };
        core::proVentanaModalMostrar(core::VentanaDocumentosGuardar, 0, 0, 3000, 3000);
        QCOMPARE(m_plataforma->dialogos, QStringList{"APLwDocumentosGuardar"});
        QVERIFY(m_plataforma->mensajes.isEmpty());
        QVERIFY(data::sesion().tomarDialogoAceptado());
    }

    // The listing prepares the pending-documents window that the launcher
    // opens next. The viewer is the program's own: with no main window it
    // has no pane to fill, and says nothing.
    void documentosPendientes()
    {
        app::instalarPrograma();
        QTemporaryDir recuperacion;
        data::sesion().ZUVGLvCarpetaRecuperacion = recuperacion.path() + "/";
        core::Documentos &d = core::documentos();
        core::visorDocumentos().proModuloDOC_proDocABRIR("H1", "HC", 1, "Historia", "01/01/2026",
                                                         "Ana", true);
        QCOMPARE(data::sesion().ZUVGLvDocMostradoNo, 0);
        QVERIFY(textos().isEmpty());
        m_plataforma->mensajes.clear();
        d.proDocumentos_proPUTarchivosEncontrado(false, "H1");
        QVERIFY(m_plataforma->mensajes.isEmpty());
        core::proVentanaModalMostrar(core::VentanaDocumentosPendientes, 0, 0, 3000, 3000);
        QCOMPARE(m_plataforma->dialogos, QStringList{"APLwDocumentosPendientes"});
        data::sesion().ZUVGLvCarpetaRecuperacion.clear();
    }
};

QTEST_MAIN(TstInstalacion)
#include "tst_instalacion.moc"
