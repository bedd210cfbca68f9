/*
 * Checks the remembered sign-in and backup path, and the cipher under them. Texts are encrypted
 * with a key file in the user folder and written as lines to IS.zuvis or AR.zuvis; whatever cannot
 * be read or decrypted comes back as an empty string, not as an error. Each test gets its own
 * temporary user and program folders from init, so it starts without a key or remembered data, and
 * the first encryption creates the key that the later steps depend on.
 */
#include "core/Cifrado.h"
#include "core/Recordatorio.h"
#include "data/Carpetas.h"
#include "data/EscrituraArchivo.h"
#include "data/TextoArchivo.h"
#include "fixtures/ArchivosHostiles.h"
#include "fixtures/SinPermisos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace core;

// Tests reach the files both through Recordatorio and directly, to compare what it reports with
// what is really on disk.
class TstRecordatorio : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // Gives the permission bits of a file, such as 0600, with the file type masked out, or -1 when
    // it cannot be examined, which matches no expected mode.
    static int modo(const QString &ruta)
    {
        struct stat st {
        };
        return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }

    // An unreadable file gives the same empty result as an empty one, so tests that look for the
    // absence of a text also check the file in another way.
    QByteArray bytes(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init()
    {
        // Replacing the pointer deletes the previous test's folder, along with its key and
        // remembered files.
        m_dir = std::make_unique<QTemporaryDir>();
        data::Carpetas::establecerUsuario(m_dir->path() + "/usuario");
        // The error log of the program folder, here.
        data::Carpetas::establecerPrograma(m_dir->path() + "/programa");
        QVERIFY(QDir().mkpath(m_dir->path() + "/programa"));
    }

    void cifradoIdaYVuelta_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("nombre") << "Ana Pérez";
        QTest::newRow("clave con espacios internos") << "mi clave";
        QTest::newRow("ruta") << "/home/ana/Respaldos/copia; 2024.zuvdb";
        QTest::newRow("fuera de 1252") << "Ωmega ✓";
    }
    void cifradoIdaYVuelta()
    {
        QFETCH(QString, texto);
        // A first argument of 0 encrypts and 1 decrypts; the overload that takes only the text
        // encrypts too.
        const QString almacenado = funTextoCifrar(0, texto);
        QVERIFY(!almacenado.isEmpty());
        // The remembered files hold one encrypted text per line, so a line break inside it would
        // split the value in two.
        QVERIFY(!almacenado.contains('\n') && !almacenado.contains('\r'));
        QVERIFY(!almacenado.contains(texto));
        QCOMPARE(funTextoCifrar(1, almacenado), texto);
        QCOMPARE(funTextoDescifrar(almacenado), texto);
        // A fresh nonce each time: the same text never gives the same line.
        QVERIFY(funTextoCifrar(texto) != almacenado);
    }

    void cifradoFallasDanVacio()
    {
        QCOMPARE(funTextoCifrar(QString()), QString());
        QCOMPARE(funTextoDescifrar(QString()), QString());
        const QString almacenado = funTextoCifrar("CLAVE");
        QString alterado = almacenado;
        // Changes one character for a different one, whatever it was: an A becomes B, anything
        // else becomes A. A single altered character must spoil the whole text.
        alterado[10] = alterado.at(10) == 'A' ? 'B' : 'A';
        QCOMPARE(funTextoDescifrar(alterado), QString());
        QCOMPARE(funTextoDescifrar("no es base64 !!"), QString());
        QCOMPARE(funTextoDescifrar(almacenado.left(8)), QString());
        // Without the key nothing can be read back, and nothing new is made up.
        QVERIFY(QFile::remove(Cifrado::rutaClave()));
        QCOMPARE(funTextoDescifrar(almacenado), QString());
        QVERIFY(!QFile::exists(Cifrado::rutaClave()));
    }

    void claveEsPrivadaDelUsuario()
    {
        // The folder starts without a key, so this call has to create it.
        QVERIFY(!funTextoCifrar("x").isEmpty());
        const QString ruta = Cifrado::rutaClave();
        QVERIFY(ruta.startsWith(data::Carpetas::usuario()));
        QVERIFY(QFile::exists(ruta));
        // Read and write for the owner and nothing for anyone else; whoever holds this key can
        // decrypt the remembered files.
        QCOMPARE(modo(ruta), 0600);
        // 32 bytes make a 256-bit key.
        QCOMPARE(bytes(ruta).size(), 32);
    }

    void inicioRecordado()
    {
        QVERIFY(!Recordatorio::existeInicio());
        QCOMPARE(Recordatorio::leerInicio().nombre, QString());
        QVERIFY(Recordatorio::guardarInicio("Ana Pérez", "clave").ok);
        const QString ruta = Recordatorio::rutaInicio();
        QCOMPARE(ruta, data::Carpetas::usuario() + "IS.zuvis");
        QCOMPARE(modo(ruta), 0600);
        const QByteArray contenido = bytes(ruta);
        // Neither the name nor the password may appear in readable form, in any letter case for
        // the latter.
        QVERIFY(!contenido.contains("Ana"));
        QVERIFY(!contenido.toLower().contains("clave"));
        // One line for the name and one for the password, each ended by CR LF.
        QCOMPARE(contenido.count("\r\n"), 2);
        const InicioRecordado r = Recordatorio::leerInicio();
        QCOMPARE(r.nombre, QString("Ana Pérez"));
        QCOMPARE(r.contrasena, QString("clave"));

        // Name only: the second line is empty.
        QVERIFY(Recordatorio::guardarInicio("Ana Pérez", QString()).ok);
        // The name's line end is followed at once by that of the empty password, so the second
        // line is kept and not dropped.
        QVERIFY(bytes(ruta).endsWith("\r\n\r\n"));
        QCOMPARE(Recordatorio::leerInicio().contrasena, QString());
        Recordatorio::borrarInicio();
        QVERIFY(!Recordatorio::existeInicio());
    }

    void lineasQueFaltanSonVacias()
    {
        // A file cut after its first line, or emptied, reads the missing lines as empty.
        const QString nombre = funTextoCifrar("Ana Pérez");
        // Written without a line end, so the file holds one line and no trace of a second.
        QVERIFY(data::Texto::escribirBytes(Recordatorio::rutaInicio(), nombre.toLatin1()).ok);
        InicioRecordado r = Recordatorio::leerInicio();
        QCOMPARE(r.nombre, QString("Ana Pérez"));
        QCOMPARE(r.contrasena, QString());
        QVERIFY(data::Texto::escribirBytes(Recordatorio::rutaInicio(), QByteArray()).ok);
        r = Recordatorio::leerInicio();
        QVERIFY(r.nombre.isEmpty() && r.contrasena.isEmpty());
        // A line written by another cipher reads as nothing remembered.
        QVERIFY(data::Texto::escribirBytes(Recordatorio::rutaInicio(), "QW5h\r\nY2xhdmU=\r\n").ok);
        r = Recordatorio::leerInicio();
        QVERIFY(r.nombre.isEmpty() && r.contrasena.isEmpty());
    }

    // A remembered file, or the key, that is there and cannot be read holds
    // no remembered data, as a missing one, and the reading never waits or
    // floods; the error log names the file and says why.
    void ilegibleEsComoNinguno_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("motivo");
        // Both files go through the same four cases, since losing the key makes the remembered
        // sign-in as unreadable as losing the file itself.
        for (const char *archivo : {"IS.zuvis", "Cifrado.clave"}) {
            const QString a = QString::fromLatin1(archivo);
            QTest::newRow(qPrintable(a + ", sin permiso")) << a << "sinpermiso"
                                                           << "No hay permiso para leer el archivo";
            QTest::newRow(qPrintable(a + ", tubería")) << a << "tuberia"
                                                       << "no es un archivo común";
            QTest::newRow(qPrintable(a + ", carpeta")) << a << "carpeta"
                                                       << "no es un archivo común";
            QTest::newRow(qPrintable(a + ", mayor que su límite")) << a << "grande"
                                                                   << "es demasiado grande";
        }
    }
    void ilegibleEsComoNinguno()
    {
        QFETCH(QString, archivo);
        QFETCH(QString, clase);
        QFETCH(QString, motivo);
        // Creates both files at once: saving the sign-in encrypts it, and that makes the key.
        QVERIFY(Recordatorio::guardarInicio("Carla", "x1234").ok);
        const QString ruta = data::Carpetas::usuario() + archivo;
        if (clase != "sinpermiso") {
            const QMap<QString, hostiles::Clase> clases = {{"tuberia", hostiles::Clase::Tuberia},
                                                           {"carpeta", hostiles::Clase::Carpeta},
                                                           {"grande", hostiles::Clase::Grande}};
            // The real file has to go first, because a pipe, a folder or an oversized file takes
            // its exact path.
            QVERIFY(QFile::remove(ruta));
            // The size, 16 * 1024 * 1024, is 16777216 bytes; the "grande" row expects it to be
            // refused as too large.
            QVERIFY(hostiles::crear(clases.value(clase), ruta, 16 * 1024 * 1024));
        }
        InicioRecordado r;
        {
            // Lives only for this block, so the permission is taken away and the file read under
            // it, while the log is examined after it has ended.
            const sinpermisos::Lectura comoCualquiera;
            if (clase == "sinpermiso")
                QVERIFY(sinpermisos::quitar(ruta));
            r = Recordatorio::leerInicio();
        }
        QCOMPARE(r.nombre, QString());
        QCOMPARE(r.contrasena, QString());
        const QString registro =
            data::Texto::decodificar(bytes(data::Carpetas::programa() + "SE.log"));
        // The log must carry both the path and the reason; on failure its full text is printed.
        QVERIFY2(registro.contains(ruta) && registro.contains(motivo), qPrintable(registro));
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    }

    // What a write of a remembered file or of the key killed half-way left
    // (the writer's marked temporary, the key's in the clear) goes at the
    // next start, unless a write is under way in the folder; nothing else goes.
    void restosDeEscrituraSeBarren()
    {
        // A real sign-in is in place before the sweep, so the end of the test can show that it
        // survived.
        QVERIFY(Recordatorio::guardarInicio("Carla", "x1234").ok);
        const QString carpeta = data::Carpetas::usuario();
        const QString marca = QString::fromLatin1(data::kMarcaTemporal);
        // The names that get swept have a leading dot, the name of a remembered file or of the
        // key, the writer's mark, and a random-looking ending.
        const QStringList restos = {".IS.zuvis" + marca + "AbCdEf", ".AR.zuvis" + marca + "QwErTy",
                                    ".Cifrado.clave" + marca + "ZxCvBn"};
        // Names another program's save file gives, or a copy of the user's.
        const QStringList quedan = {"notas.txt.AbCdEf", "IS.zuvis.bak", "IS.zuvisx.AbCdEf",
                                    "IS.zuvis.AbCdEf", "AR.zuvis.QwErTy"};
        for (const QString &n : restos + quedan)
            QVERIFY(data::Texto::escribirBytes(carpeta + n, "x").ok);
        // The link and the folder below carry a full temporary name with an ending of six
        // characters like the others, so only their type keeps them from being removed.
        QVERIFY(
            QFile::link(carpeta + "notas.txt.AbCdEf", carpeta + ".AR.zuvis" + marca + "Enlace"));
        QVERIFY(QDir(carpeta).mkdir(".IS.zuvis" + marca + "Carpet"));
        {
            // While this object lives the folder counts as being written to, and the sweep must
            // remove nothing; a temporary found then may belong to that write.
            const data::EscrituraEnCarpeta escribiendo(carpeta);
            QCOMPARE(Recordatorio::barrerTemporales(), 0);
        }
        // Exactly the three regular files in restos.
        QCOMPARE(Recordatorio::barrerTemporales(), 3);
        for (const QString &n : restos)
            QVERIFY2(!QFile::exists(carpeta + n), qPrintable(n));
        for (const QString &n :
             quedan + QStringList{".AR.zuvis" + marca + "Enlace", ".IS.zuvis" + marca + "Carpet"})
            QVERIFY2(QFileInfo(carpeta + n).exists(), qPrintable(n));
        QCOMPARE(Recordatorio::leerInicio().nombre, QString("Carla"));
    }

    // Follows the backup path through nothing stored, saved, read back and deleted, with the same
    // encryption and private file mode as the sign-in.
    void respaldoRecordado()
    {
        QCOMPARE(Recordatorio::leerRespaldo(), QString());
        const QString ruta = "/srv/copias/ZUV 2024.zuvdb";
        QVERIFY(Recordatorio::guardarRespaldo(ruta).ok);
        QCOMPARE(Recordatorio::rutaRespaldo(), data::Carpetas::usuario() + "AR.zuvis");
        QVERIFY(!bytes(Recordatorio::rutaRespaldo()).contains("copias"));
        QCOMPARE(modo(Recordatorio::rutaRespaldo()), 0600);
        QCOMPARE(Recordatorio::leerRespaldo(), ruta);
        QVERIFY(Recordatorio::borrarRespaldo());
        QCOMPARE(Recordatorio::leerRespaldo(), QString());
        QVERIFY(Recordatorio::borrarRespaldo()); // nothing there: still "gone"
    }
};

// No widgets are involved, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TstRecordatorio)
#include "tst_recordatorio.moc"
