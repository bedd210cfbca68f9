#include "core/ZUVwAyudas.h"
#include "data/Conexiones.h"
#include "images/APLwImagenes.h"
#include "mainwindow/Entregas.h"
#include "mainwindow/SolicitudesUdp.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace data;

namespace
{

// What each setting of the program folder's data-source file gives on its
// road, as the program reads it.
struct Camino {
    const char *clave;
    std::function<QString()> leido;
};

QVector<Camino> caminos()
{
    return {
        {"ClaveDatagrama", [] { return mainwindow::SolicitudesUdp::clave(); }},
        {"RemitentesPermitidos",
         [] {
             QStringList r;
             for (const QHostAddress &a : mainwindow::SolicitudesUdp::remitentesConfigurados())
                 r << a.toString();
             return r.join(';');
         }},
        {"EditorImagenes", [] { return images::APLwImagenes::editorExterno(); }},
        {"ProgramaImagenes", [] { return mainwindow::Entregas::rutaProgramaImagenes(); }},
        {"ProgramaRespaldo", [] { return mainwindow::Entregas::rutaProgramaRespaldo(); }},
        {"AyudaServidor", [] { return core::Ayudas::servidor().toString(); }},
        {"AyudaAsistencia1", [] { return core::Ayudas::programaBoton(4); }},
        {"AyudaLineaNacional",
         [] {
             core::ZUVwAyudas ayudas;
             return ayudas.findChild<QLabel *>("Label11")->text();
         }},
        {"ClaveCadena",
         [] { return Conexiones::parametro(Conexiones::cadenaDatos(), "Password"); }},
    };
}

} // namespace

// Every setting of the program's settings file is read by one rule: its key
// whatever the letter case it was written in, on every road that reads one
// (the appointment diary's requests, the image editor, the hand-offs, the
// help, the connection string).
class TstAjustes : public QObject
{
    Q_OBJECT

    QTemporaryDir m_programa;
    QByteArray m_homeAnterior;

    // The value each road must read: an executable for the image editor,
    // which is taken only when it is one.
    QString valorDe(const QString &clave) const
    {
        if (clave == "EditorImagenes")
            return m_programa.filePath("editor-de-imagenes");
        if (clave == "RemitentesPermitidos")
            return "192.0.2.7";
        if (clave == "AyudaServidor")
            return "https://ayuda.example.org";
        if (clave == "ClaveDatagrama" || clave == "ClaveCadena")
            return "QWERTYUIOP";
        return "/opt/clinica/" + clave.toLower();
    }

    // The data-source file with `linea` among the settings of [General], or
    // in the main data source's section for the key read there.
    static bool escribirIni(const QString &clave, const QString &linea)
    {
        const bool general = clave != "ClaveCadena";
        QFile ini(Conexiones::rutaIni());
        return ini.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               ini.write(QString("[General]\n%1\n\n[%2]\nDriver=QSQLITE\nArchivo=clinica.db\n%3\n")
                             .arg(general ? linea : QString(), Conexiones::kFuenteDatos,
                                  general ? QString() : linea)
                             .toUtf8()) > 0;
    }

    // The refusal of a data-source file with `linea` among the settings of
    // [General] (said at the start), or in the main data source's section
    // (said when the source is resolved, the start passing); false when no
    // refusal comes where it should.
    static bool rechazoDeLinea(bool general, const QString &linea, QString *error)
    {
        QFile ini(Conexiones::rutaIni());
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            ini.write(QString("[General]\n%1\n\n[%2]\nDriver=QSQLITE\nArchivo=clinica.db\n%3\n")
                          .arg(general ? linea : QString(), Conexiones::kFuenteDatos,
                               general ? QString() : linea)
                          .toUtf8()) <= 0)
            return false;
        ini.close();
        *error = Conexiones::comprobarIni();
        if (general)
            return !error->isEmpty();
        FuenteDatos f;
        return error->isEmpty() && !Conexiones::resolver(Conexiones::cadenaDatos(), f, error);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_programa.isValid());
        m_homeAnterior = qgetenv("CLINARA_HOME");
        qputenv("CLINARA_HOME", QFile::encodeName(m_programa.path()));
        QFile editor(m_programa.filePath("editor-de-imagenes"));
        QVERIFY(editor.open(QIODevice::WriteOnly) && editor.write("#!/bin/sh\n") > 0);
        editor.close();
        QVERIFY(editor.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    void cleanupTestCase()
    {
        if (m_homeAnterior.isEmpty())
            qunsetenv("CLINARA_HOME");
        else
            qputenv("CLINARA_HOME", m_homeAnterior);
    }

    void claveEnCualquierLetra_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("escrita");
        for (const Camino &r : caminos()) {
            const QString clave = r.clave;
            QTest::addRow("%s como siempre", r.clave) << clave << clave;
            QTest::addRow("%s en minúsculas", r.clave) << clave << clave.toLower();
            QTest::addRow("%s en mayúsculas", r.clave) << clave << clave.toUpper();
        }
    }
    void claveEnCualquierLetra()
    {
        QFETCH(QString, clave);
        QFETCH(QString, escrita);
        QVERIFY(escribirIni(clave, escrita + " = " + valorDe(clave)));
        QVERIFY(Conexiones::comprobarIni().isEmpty());
        for (const Camino &r : caminos())
            if (clave == r.clave)
                QCOMPARE(r.leido(), valorDe(clave));
    }

    // A key written with nothing after "=" is refused by name, never taken
    // as left out (the default key of the requests, the default paths, the
    // default help): a setting of [General] stops the start, which reads the
    // file first (comprobarIni); a key of a data source's section refuses
    // that source. Only the allowed senders' list reads empty as a value of
    // its own: no other computer.
    void claveSinValor_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("escrita");
        for (const Camino &r : caminos()) {
            const QString clave = r.clave;
            QTest::addRow("%s=", r.clave) << clave << clave + "=";
            QTest::addRow("%s con blancos", r.clave) << clave << clave.toLower() + " =  \t";
            QTest::addRow("%s sin =", r.clave) << clave << "  " + clave;
        }
    }
    void claveSinValor()
    {
        QFETCH(QString, clave);
        QFETCH(QString, escrita);
        const bool general = clave != "ClaveCadena";
        QVERIFY(escribirIni(clave, escrita));
        QString error = Conexiones::comprobarIni();
        if (!general) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            FuenteDatos f;
            QVERIFY(!Conexiones::resolver(Conexiones::cadenaDatos(), f, &error));
        }
        if (clave == "RemitentesPermitidos") {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            for (const Camino &r : caminos())
                if (clave == r.clave)
                    QCOMPARE(r.leido(), QString());
            return;
        }
        QVERIFY2(error.contains(Conexiones::kArchivoIni) && error.contains(clave + "= vacío"),
                 qPrintable(error));
    }

    // A line that is no "key=value" (text without "=", or "=" with no key
    // before it) is refused by what it is, in [General] and in a data
    // source's section, not read as a key of that name left empty; a key
    // the program reads written alone is that key given nothing.
    void lineaSinClave_data()
    {
        QTest::addColumn<bool>("general");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("dicho");
        for (const bool general : {true, false}) {
            const char *donde = general ? "General" : "origen de datos";
            QTest::addRow("%s, texto suelto", donde)
                << general << "basura sin igual"
                << "la línea \"basura sin igual\", que no es Clave=valor";
            QTest::addRow("%s, igual sin clave", donde)
                << general << " = 5"
                << "la línea \"= 5\", que no es Clave=valor";
            QTest::addRow("%s, igual solo", donde) << general << "="
                                                   << "la línea \"=\", que no es Clave=valor";
        }
        QTest::addRow("clave conocida sola") << false << "Puerto"
                                             << "Puerto= vacío";
    }
    void lineaSinClave()
    {
        QFETCH(bool, general);
        QFETCH(QString, linea);
        QFETCH(QString, dicho);
        QString error;
        QVERIFY(rechazoDeLinea(general, linea, &error));
        QVERIFY2(error.contains(Conexiones::kArchivoIni) && error.contains(dicho),
                 qPrintable(error));
    }

    // A damaged file's very long text is quoted by its start, on one line, in
    // the refusal the start shows in a box: the port of a server's section,
    // a line that is no "key=value", a key given nothing, in [General] and in
    // a data source's section alike.
    void textoLargoCitado_data()
    {
        QTest::addColumn<bool>("general");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("dicho");
        constexpr int kDiezMillones = 10'000'000;
        const QString mucho(kDiezMillones, 'A');
        const QString corte(QChar(0x2026));
        for (const bool general : {true, false}) {
            const char *donde = general ? "General" : "origen de datos";
            QTest::addRow("%s, línea sin igual", donde)
                << general << mucho
                << "la línea \"" + QString(200, 'A') + corte + "\", que no es Clave=valor";
            // Seven million, as the file's 16 MB take them.
            QTest::addRow("%s, letras de dos bytes", donde)
                << general << QString(7'000'000, QChar(0xF1))
                << "la línea \"" + QString(200, QChar(0xF1)) + corte + "\"";
            // A control character makes the file no text; a mark that turns
            // text back to front does not.
            QTest::addRow("%s, marca de dirección", donde)
                << general << QString("x\u202Ey")
                << "la línea \"x" + QString(QChar::ReplacementCharacter) + "y\"";
            QTest::addRow("%s, clave sin valor", donde)
                << general << mucho + "="
                << "tiene " + QString(80, 'A') + corte + "= vacío";
        }
        QTest::newRow("puerto") << false << "Driver=QPSQL\nServidor=x\nPuerto=" + mucho
                                << "indica el puerto \"" + QString(40, 'A') + corte + "\"";
    }
    void textoLargoCitado()
    {
        QFETCH(bool, general);
        QFETCH(QString, linea);
        QFETCH(QString, dicho);
        QString error;
        QVERIFY(rechazoDeLinea(general, linea, &error));
        QVERIFY2(error.contains(dicho), qPrintable(error.left(600)));
        QVERIFY2(error.size() < 1000 && !error.contains('\n'), qPrintable(error.left(600)));
    }

    // The local settings' section written in other letters ("[general]")
    // is meant for them: refused by name at the start, as a data source's
    // section is, never passed over for the built-in values (the requests'
    // key among them). Blanks inside its brackets are no other name.
    void seccionGeneralEnOtraLetra_data()
    {
        QTest::addColumn<QString>("cabecera");
        QTest::addColumn<bool>("leida");
        QTest::newRow("como siempre") << "[General]" << true;
        QTest::newRow("con blancos") << "[ General ]" << true;
        QTest::newRow("en minúsculas") << "[general]" << false;
        QTest::newRow("en mayúsculas") << "[GENERAL]" << false;
        QTest::newRow("en otra letra después de la buena") << "[General]\n[gENERAL]" << false;
    }
    void seccionGeneralEnOtraLetra()
    {
        QFETCH(QString, cabecera);
        QFETCH(bool, leida);
        QFile ini(Conexiones::rutaIni());
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(ini.write(QString("[%1]\nDriver=QSQLITE\nArchivo=clinica.db\n\n%2\n"
                                  "ClaveDatagrama=QWERTYUIOP\n")
                              .arg(Conexiones::kFuenteDatos, cabecera)
                              .toUtf8()) > 0);
        ini.close();
        const QString error = Conexiones::comprobarIni();
        if (leida) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(mainwindow::SolicitudesUdp::clave(), QString("QWERTYUIOP"));
            return;
        }
        const QString escrita = cabecera.section('\n', -1);
        QVERIFY2(error.contains(Conexiones::kArchivoIni) && error.contains(escrita) &&
                     error.contains("[General]"),
                 qPrintable(error));
    }

    // At the start: the main source's section in other letters is named
    // as written, not said to be missing; a key of the reference source
    // left empty is refused then, not at its first lookup.
    void origenesAlIniciar_data()
    {
        QTest::addColumn<QString>("contenido");
        QTest::addColumn<QString>("dicho");
        const QString datos =
            QString("[%1]\nDriver=QSQLITE\nArchivo=clinica.db\n").arg(Conexiones::kFuenteDatos);
        const QString referencia =
            QString("\n[%1]\nDriver=QSQLITE\nArchivo=otra.db\n").arg(Conexiones::kFuenteReferencia);
        QTest::newRow("principal en minúsculas")
            << QString(datos).replace(Conexiones::kFuenteDatos,
                                      QString(Conexiones::kFuenteDatos).toLower())
            << "tiene la sección escrita [" + QString(Conexiones::kFuenteDatos).toLower() +
                   "]: escriba su nombre como [" + Conexiones::kFuenteDatos + "]";
        QTest::newRow("sin la principal")
            << referencia.mid(1) << "no tiene la sección [" + QString(Conexiones::kFuenteDatos);
        QTest::newRow("referencias con SoloLectura= vacío") << datos + referencia + "SoloLectura=\n"
                                                            << "tiene SoloLectura= vacío";
        QTest::newRow("referencias con Archivo= vacío")
            << datos + QString(referencia).replace("Archivo=otra.db", "Archivo=")
            << "tiene Archivo= vacío";
        QTest::newRow("principal y otra en minúsculas")
            << datos + QString(datos).replace(Conexiones::kFuenteDatos,
                                              QString(Conexiones::kFuenteDatos).toLower())
            << "tiene la sección escrita [" + QString(Conexiones::kFuenteDatos).toLower() + "]";
        QTest::newRow("referencias y otra en minúsculas")
            << datos + referencia +
                   QString(referencia)
                       .replace(Conexiones::kFuenteReferencia,
                                QString(Conexiones::kFuenteReferencia).toLower())
            << "[" + QString(Conexiones::kFuenteReferencia).toLower() + "]";
        QTest::newRow("referencias con SoloLectura=si") << datos + referencia + "SoloLectura=si\n"
                                                        << "indica SoloLectura=si: escriba 1";
        QTest::newRow("referencias como siempre") << datos + referencia << "";
        QTest::newRow("referencias con SoloLectura=1") << datos + referencia + "SoloLectura=1\n"
                                                       << "";
    }
    void origenesAlIniciar()
    {
        QFETCH(QString, contenido);
        QFETCH(QString, dicho);
        QFile ini(Conexiones::rutaIni());
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(ini.write(contenido.toUtf8()) > 0);
        ini.close();
        const QString error = Conexiones::comprobarIni();
        if (dicho.isEmpty()) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            return;
        }
        QVERIFY2(error.contains(Conexiones::kArchivoIni) && error.contains(dicho),
                 qPrintable(error));
    }

    // A data source's section written in other letters ("[quorvanta
    // zuvref]") is meant for that source: refused by name, never taken as
    // absent, which gives the default store of this computer (another one).
    // One written as the program writes it, or none at all, still works.
    void seccionEnOtraLetra_data()
    {
        QTest::addColumn<QString>("cabecera");
        QTest::addColumn<bool>("leida");
        const QString r = Conexiones::kFuenteReferencia;
        QTest::newRow("como siempre") << "[" + r + "]" << true;
        QTest::newRow("con blancos") << "[ " + r + " ]" << true;
        QTest::newRow("en minúsculas") << "[" + r.toLower() + "]" << false;
        QTest::newRow("en mayúsculas") << "[" + r.toUpper() + "]" << false;
        QTest::newRow("sin la sección") << QString() << true;
    }
    void seccionEnOtraLetra()
    {
        QFETCH(QString, cabecera);
        QFETCH(bool, leida);
        QFile ini(Conexiones::rutaIni());
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(
            ini.write(QString("[%1]\nDriver=QSQLITE\nArchivo=clinica.db\n\n%2\n%3")
                          .arg(Conexiones::kFuenteDatos, cabecera,
                               cabecera.isEmpty() ? QString() : "Driver=QSQLITE\nArchivo=otra.db\n")
                          .toUtf8()) > 0);
        ini.close();
        FuenteDatos f;
        QString error;
        const bool ok = Conexiones::resolver(Conexiones::cadenaReferencia(), f, &error);
        QVERIFY2(ok == leida, qPrintable(error));
        // The start says it before the sign-in, as it does the main source's.
        QCOMPARE(Conexiones::comprobarIni(), leida ? QString() : error);
        if (leida) {
            QCOMPARE(QFileInfo(f.archivo).fileName(), cabecera.isEmpty()
                                                          ? QString(Conexiones::kArchivoReferencia)
                                                          : QString("otra.db"));
            return;
        }
        QVERIFY2(error.contains(Conexiones::kArchivoIni) && error.contains(cabecera) &&
                     error.contains(QString("\"%1\"").arg(Conexiones::kFuenteReferencia)),
                 qPrintable(error));
    }
};

QTEST_MAIN(TstAjustes)
#include "tst_ajustes.moc"
