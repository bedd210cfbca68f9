/*
 * Checks how unfinished documents are found in the recovery folder and counted for one patient.
 * Files are written to a temporary folder that the session points to; loading reads their headers
 * into the session's list, and counting then looks for a history number in it. A file counts when
 * its header can be read and its author is the session's user. Since the list is filled by
 * loading, a case has to load again after changing the folder.
 */
#include "data/ArchivosRecuperacion.h"
#include "data/Carpetas.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "mainwindow/Pendientes.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mainwindow;
using data::CabeceraRecuperacion;
namespace Recuperacion = data::Recuperacion;

// Runs each case, and each data row, with its own folder and session, so files left by one are not
// seen by the next.
class TstPendientes : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_carpeta;

    QString ruta(const QString &nombre) const { return m_carpeta->filePath(nombre); }

    // A recovery file as the editor writes it: five header lines, then data.
    void escribir(const QString &nombre, const QString &noHistoria, const QString &autor,
                  data::Texto::Respaldo respaldo = data::Texto::Respaldo::Rechazar)
    {
        // The third line is the history number and the fifth the author. These two decide whether
        // a file counts and for whom, so they are the ones the callers vary.
        const QStringList lineas = {"HC",  "Historia clínica", noHistoria,    "Paciente",
                                    autor, "[Campos]",         "Motivo=dolor"};
        QVERIFY(data::Texto::escribirLineas(ruta(nombre), lineas, respaldo, true).ok);
    }

private Q_SLOTS:
    void init()
    {
        // Replacing the pointer destroys the previous temporary folder, which deletes its files as
        // well.
        m_carpeta = std::make_unique<QTemporaryDir>();
        QVERIFY(m_carpeta->isValid());
        data::reiniciarSesion();
        data::sesion().ZUVGLvUsuarioNombre = "Beto";
        data::sesion().ZUVGLvCarpetaRecuperacion = data::Carpetas::conSeparador(m_carpeta->path());
    }

    void tresDelUsuarioSeCuentan()
    {
        escribir("H1_1.zuvkxdr", "H1", "Beto");
        escribir("H1_2.zuvkxdr", "H1", "Beto");
        // An extension in capitals counts too, unlike the user name and the history number, where
        // letter case matters.
        escribir("H1_3.ZUVKXDR", "H1", "Beto");
        escribir("H1_4.zuvkxdr", "H1", "Ana");      // another account's
        escribir("H1_5.zuvkxdr", "H1", "beto");     // names are compared exactly
        escribir("H1_6.zuvkxdrauto", "H1", "Beto"); // automatic saves don't count
        escribir("H2_1.zuvkxdr", "H2", "Beto");     // another patient
        Pendientes::proAPP_proRecuperacionCARGAR();
        const int k = Pendientes::proAPP_proRecuperacionCONTAR("H1");
        QCOMPARE(k, 3);
        QCOMPARE(Pendientes::texto(k), QString("Se encontró 3 documentos"));
        QCOMPARE(Pendientes::proAPP_proRecuperacionCONTAR("H2"), 1);
        QCOMPARE(Pendientes::proAPP_proRecuperacionCONTAR("h1"), 0);
        QCOMPARE(Pendientes::proAPP_proRecuperacionCONTAR(""), 0);
        // Three entries for H1 and one for H2. The files of Ana and beto and the automatic save
        // never reach the list.
        QCOMPARE(data::sesion().ZUVGLvPendientesPacientes.size(), 4);
    }

    // The count at start-up also sweeps the pictures an interrupted first
    // save left without a text file, once they are old enough.
    void laCuentaBarreImagenesHuerfanas()
    {
        escribir("H1_1.zuvkxdr", "H1", "Beto");
        // One hour back, so that the pictures are old enough for the sweep.
        const QDateTime vieja = QDateTime::currentDateTime().addSecs(-3600);
        for (const char *n :
             {"H1_1-IMGS-01.zuvkxdrimg", "H9_9-IMGS-01.zuvkxdrimg", "H9_9-IMGS-02.zuvkxdrimg"}) {
            QFile f(ruta(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            // The byte has to reach the file before its time is set; written later, on closing, it
            // would make the file recent again.
            f.flush();
            QVERIFY(f.setFileTime(vieja, QFileDevice::FileModificationTime));
        }
        Pendientes::proAPP_proRecuperacionCARGAR();
        // As old as the other two, but kept because H1_1.zuvkxdr exists. Nothing with the name
        // H9_9 does, so its pictures go.
        QVERIFY(QFile::exists(ruta("H1_1-IMGS-01.zuvkxdrimg")));
        QVERIFY(!QFile::exists(ruta("H9_9-IMGS-01.zuvkxdrimg")));
        QVERIFY(!QFile::exists(ruta("H9_9-IMGS-02.zuvkxdrimg")));
        QCOMPARE(Pendientes::proAPP_proRecuperacionCONTAR("H1"), 1);
    }

    void archivosIncompletosOIlegiblesNoCuentan()
    {
        // Only four lines: the author line is missing, so the header is incomplete.
        QVERIFY(data::Texto::escribirLineas(ruta("corto.zuvkxdr"), {"HC", "T", "H1", "P"},
                                            data::Texto::Respaldo::Rechazar)
                    .ok);
        // A folder whose name looks like a recovery file must not be taken for one.
        QVERIFY(QDir(m_carpeta->path()).mkdir("carpeta.zuvkxdr"));
        escribir("ilegible.zuvkxdr", "H1", "Beto");
        QFile::setPermissions(ruta("ilegible.zuvkxdr"), QFileDevice::Permissions());
        // A binary file and a UTF-16 one are no recovery files.
        QFile binario(ruta("binario.zuvkxdr"));
        QVERIFY(binario.open(QIODevice::WriteOnly));
        // The length is given because the text holds a zero byte, at which a plain C string would
        // end. The 21 bytes include that zero and the line ends.
        binario.write(QByteArray("HC\r\nT\r\nH1\r\nP\r\nBe\0to\r\n", 21));
        binario.close();
        QFile ancho(ruta("utf16.zuvkxdr"));
        QVERIFY(ancho.open(QIODevice::WriteOnly));
        const QString texto = "HC\r\nT\r\nH1\r\nP\r\nBeto\r\n";
        // Two bytes for each UTF-16 unit and no byte order mark. The text is plain ASCII, so every
        // second byte is zero.
        ancho.write(reinterpret_cast<const char *>(texto.utf16()), texto.size() * 2);
        ancho.close();
        QStringList ilegibles;
        Recuperacion::pendientesDe(m_carpeta->path(), "Beto", &ilegibles);
        QVERIFY(ilegibles.contains("corto.zuvkxdr"));
        QVERIFY(ilegibles.contains("binario.zuvkxdr"));
        QVERIFY(ilegibles.contains("utf16.zuvkxdr"));
        Pendientes::proAPP_proRecuperacionCARGAR();
        // (root reads any file)
        const bool legible = QFile(ruta("ilegible.zuvkxdr")).open(QIODevice::ReadOnly);
        QCOMPARE(Pendientes::proAPP_proRecuperacionCONTAR("H1"), legible ? 1 : 0);
        // Some systems refuse to delete a file without write permission, so it is given back
        // first.
        QFile::setPermissions(ruta("ilegible.zuvkxdr"), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(ruta("ilegible.zuvkxdr"));
        Pendientes::proAPP_proRecuperacionCARGAR();
        QCOMPARE(Pendientes::proAPP_proRecuperacionCONTAR("H1"), 0);
    }

    void codificaciones()
    {
        // A Windows-1252 file, and a UTF-8 one with a BOM (a character 1252 can't carry).
        escribir("a.zuvkxdr", "H-Ñ1", "Íñigo");
        escribir("b.zuvkxdr", "H-Ñ1", "Íñigo", data::Texto::Respaldo::Utf8);
        // Five lines and no data: the header alone is enough for a file to be listed.
        const QStringList lineas = {"HC", "Título ∑", "H-Ñ1", "Paciente", "Íñigo"};
        QVERIFY(
            data::Texto::escribirLineas(ruta("c.zuvkxdr"), lineas, data::Texto::Respaldo::Utf8).ok);
        CabeceraRecuperacion c;
        QVERIFY(Recuperacion::leerCabecera(ruta("c.zuvkxdr"), c));
        QCOMPARE(c.estructura, QString("HC"));
        QCOMPARE(c.titulo, QString("Título ∑"));
        QCOMPARE(c.paciente, QString("Paciente"));
        // One entry for each file, repeats included. Counting a patient's documents depends on
        // these repeats being kept.
        QCOMPARE(Recuperacion::pendientesDe(m_carpeta->path(), "Íñigo"),
                 (QStringList{"H-Ñ1", "H-Ñ1", "H-Ñ1"}));
    }

    void carpetaInexistenteNoDaNada()
    {
        QCOMPARE(Recuperacion::pendientesDe(ruta("no-existe"), "Beto"), QStringList());
        QCOMPARE(Recuperacion::pendientesDe(QString(), "Beto"), QStringList());
    }

    void sinCarpetaDeSesionUsaLaDelUsuario()
    {
        QTemporaryDir usuario;
        data::Carpetas::establecerUsuario(usuario.path());
        // An empty session folder is what makes the user's own recovery folder take over.
        data::sesion().ZUVGLvCarpetaRecuperacion.clear();
        QCOMPARE(Recuperacion::carpeta(), data::Carpetas::recuperacion());
        QVERIFY(Recuperacion::carpeta().startsWith(data::Carpetas::conSeparador(usuario.path())));
    }

    void texto_data()
    {
        QTest::addColumn<int>("cantidad");
        QTest::addColumn<QString>("texto");
        QTest::newRow("ninguno") << 0 << "Ninguno";
        QTest::newRow("uno") << 1 << "Se encontró un documento";
        QTest::newRow("dos") << 2 << "Se encontró 2 documentos";
        // The number is printed whole, even when it no longer fits in one byte.
        QTest::newRow("mas de 255") << 300 << "Se encontró 300 documentos";
    }
    void texto()
    {
        QFETCH(int, cantidad);
        QFETCH(QString, texto);
        QCOMPARE(Pendientes::texto(cantidad), texto);
    }

    void masDe255ArchivosSeCuentan()
    {
        for (int i = 0; i < 300; ++i) {
            // The file closes at the end of each turn, so its contents are on disk before the
            // folder is loaded.
            QFile f(ruta(QString("p%1.zuvkxdr").arg(i)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("HC\r\nT\r\nH9\r\nP\r\nBeto\r\n");
        }
        Pendientes::proAPP_proRecuperacionCARGAR();
        // A count kept in one byte would wrap round to 44 here (300 - 256).
        QCOMPARE(Pendientes::proAPP_proRecuperacionCONTAR("H9"), 300);
    }
};

// No widgets are used, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TstPendientes)
#include "tst_pendientes.moc"
