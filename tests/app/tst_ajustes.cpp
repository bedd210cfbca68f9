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

    // A key that looks like one the program reads in its section without
    // being it (the same key in another language, one or two letters off,
    // written with blanks or "_" inside) would be passed over, and what
    // leaving it out gives taken: the client's default server or port,
    // another store, the built-in key of the requests. It is refused at the
    // start, naming the file, its line, the key as written and the key it
    // looks like, in [General] and in each data source's section.
    void clavesParecidas_data()
    {
        QTest::addColumn<QString>("seccion"); // "General", or a data source's name
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("conocida");
        const QString datos = Conexiones::kFuenteDatos;
        const QString referencia = Conexiones::kFuenteReferencia;
        const auto fila = [](const QString &seccion, const QString &linea, const char *conocida) {
            QTest::addRow("[%s] %s", qPrintable(seccion), qPrintable(linea))
                << seccion << linea << QString(conocida);
        };
        // In another language, or as other programs' connections call it.
        fila(datos, "Port=5533", "Puerto");
        fila(datos, "Host=192.0.2.10", "Servidor");
        fila(datos, "Server=192.0.2.10", "Servidor");
        fila(datos, "HOSTNAME=192.0.2.10", "Servidor");
        fila(datos, "Database=clinara", "BaseDatos");
        fila(datos, "dbname=clinara", "BaseDatos");
        fila(datos, "User=clinara", "Usuario");
        fila(datos, "UID=clinara", "Usuario");
        fila(datos, "Password=secreta", "Clave");
        fila(datos, "Pwd=secreta", "Clave");
        fila(datos, "Contraseña=secreta", "Clave");
        fila(datos, "ReadOnly=1", "SoloLectura");
        fila(datos, "File=clinica.db", "Archivo");
        // One or two letters off, or written apart.
        fila(datos, "Puertos=5432", "Puerto");
        fila(datos, "Servidr=192.0.2.10", "Servidor");
        fila(datos, "Sevrvidor=192.0.2.10", "Servidor");
        fila(datos, "BaseDeDatos=clinara", "BaseDatos");
        fila(datos, "Base_Datos=clinara", "BaseDatos");
        fila(datos, "Solo Lectura=1", "SoloLectura");
        fila(datos, "Usuarios=clinara", "Usuario");
        fila(datos, "Clav=secreta", "Clave");
        fila(datos, "UsuarioConsulta=clinara_consultas", "UsuarioConsultas");
        fila(datos, "Archvo=clinica.db", "Archivo");
        fila(referencia, "Archvio=otra.db", "Archivo");
        fila(referencia, "SoloLecture=1", "SoloLectura");
        fila("General", "ClaveDatagram=QWERTY", "ClaveDatagrama");
        fila("General", "ClaveDatagramma=QWERTY", "ClaveDatagrama");
        fila("General", "Clave_Datagrama=QWERTY", "ClaveDatagrama");
        fila("General", "DatagramKey=QWERTY", "ClaveDatagrama");
        fila("General", "RemitentesPermitido=192.0.2.7", "RemitentesPermitidos");
        fila("General", "AllowedSenders=192.0.2.7", "RemitentesPermitidos");
        fila("General", "EditorImagen=gimp", "EditorImagenes");
        fila("General", "ProgramaImagen=/opt/imagenes", "ProgramaImagenes");
        fila("General", "AyudaServidr=https://ayuda.example.org", "AyudaServidor");
    }
    void clavesParecidas()
    {
        QFETCH(QString, seccion);
        QFETCH(QString, linea);
        QFETCH(QString, conocida);
        const QStringList lineas = {"# Orígenes de datos",
                                    "[General]",
                                    "RemitentesPermitidos=",
                                    seccion == "General" ? linea : QString(),
                                    "",
                                    QString("[%1]").arg(Conexiones::kFuenteDatos),
                                    "Driver=QSQLITE",
                                    "Archivo=clinica.db",
                                    seccion == Conexiones::kFuenteDatos ? linea : QString(),
                                    "",
                                    QString("[%1]").arg(Conexiones::kFuenteReferencia),
                                    "Driver=QSQLITE",
                                    "Archivo=otra.db",
                                    seccion == Conexiones::kFuenteReferencia ? linea : QString()};
        QFile ini(Conexiones::rutaIni());
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(ini.write(lineas.join('\n').toUtf8() + '\n') > 0);
        ini.close();
        // The main source's is said by the sign-in's connection test (the
        // resolution), the others' by the start.
        QString error = Conexiones::comprobarIni();
        if (seccion == Conexiones::kFuenteDatos) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            FuenteDatos f;
            QVERIFY(!Conexiones::resolver(Conexiones::cadenaDatos(), f, &error));
        }
        const QString clave = linea.section('=', 0, 0);
        const QString dicho = QString("en la línea %1 la clave \"%2\", que Clinara no lee y se "
                                      "parece a %3: escriba %3= si es esa, o quite la línea.")
                                  .arg(lineas.indexOf(linea) + 1)
                                  .arg(clave, conocida);
        QVERIFY2(error.contains(Conexiones::kArchivoIni) && error.contains(dicho),
                 qPrintable(error));
        // Never the value, which may be a password.
        QVERIFY2(!error.contains("secreta"), qPrintable(error));
        if (seccion == "General")
            QVERIFY2(error.contains(Conexiones::rutaIni()) && error.contains("[General]"),
                     qPrintable(error));
        else
            QVERIFY2(error.contains(QString("\"%1\"").arg(seccion)), qPrintable(error));
    }

    // Keys no program of the family would mistake for one Clinara reads are
    // passed over as before: other programs write their own (with their
    // product code, or numbered past Clinara's), and a person may note
    // others. Every key the program reads, in any letter case, is read.
    void clavesAjenasYPropias_data()
    {
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("linea");
        const QString datos = Conexiones::kFuenteDatos;
        const QString referencia = Conexiones::kFuenteReferencia;
        const auto fila = [](const QString &seccion, const QString &linea) {
            QTest::addRow("[%s] %s", qPrintable(seccion), qPrintable(linea)) << seccion << linea;
        };
        for (const char *l :
             {"Impresora=Recepción", "ImpresoraTurnos=HP", "Tema=Oscuro", "Idioma=es",
              "UltimoUsuario=ana", "VentanaMaximizada=1", "Puesto=Caja 1", "PuertoAgenda=1256",
              "AgendaIntervalo=15", "RemitentesPermitidosMV=192.0.2.8", "ClaveDatagramaTD=ASDF",
              "MVClaveDatagrama=ASDF", "AyudaAsistencia5=/opt/asistencia5", "Puerto=5432",
              "Servidor=192.0.2.10"})
            fila("General", QString::fromUtf8(l));
        for (const char *l : {"Descripcion=Servidor de la clínica", "Timeout=10", "Esquema=public",
                              "SSLMode=require", "Charset=UTF8", "PuertoMV=5433",
                              "UsuarioTD=administrativo", "ServidorRespaldo=192.0.2.11",
                              "BaseDatosHistorica=clinara2019", "Version=3", "Comentario=x"})
            fila(datos, QString::fromUtf8(l));
        fila(referencia, "Descripcion=CIE10 y ciudades");
        // Every key the program reads, as written and in other letters.
        const QStringList origen = {
            "Driver=QSQLITE",     "Archivo=clinica.db", "SoloLectura=0", "Servidor=x",
            "Puerto=5432",        "BaseDatos=x",        "Usuario=x",     "Clave=x",
            "UsuarioConsultas=x", "ClaveConsultas=x",   "ClaveCadena=x"};
        const QStringList general = {"RemitentesPermitidos=192.0.2.7",
                                     "ClaveDatagrama=QWERTY",
                                     "ProgramaImagenes=/x",
                                     "ProgramaRespaldo=/x",
                                     "EditorImagenes=gimp",
                                     "AyudaServidor=https://a.example.org",
                                     "AyudaAsistencia1=/x",
                                     "AyudaAsistencia2=/x",
                                     "AyudaAsistencia3=/x",
                                     "AyudaAsistencia4=/x",
                                     "AyudaLineaNacional=1",
                                     "AyudaLineaMensajeria=1",
                                     "AyudaLineaLocal=1",
                                     "AyudaCiudad=Cali",
                                     "AyudaSitioNombre=x",
                                     "AcercaSitioFabricante=https://a.example.org",
                                     "AcercaSitioProducto=https://a.example.org"};
        for (const QString &l : origen) {
            const QString k = l.section('=', 0, 0), v = l.section('=', 1);
            for (const QString &escrita : {k, k.toLower(), k.toUpper()})
                fila(datos, escrita + '=' + v);
        }
        for (const QString &l : general) {
            const QString k = l.section('=', 0, 0), v = l.section('=', 1);
            for (const QString &escrita : {k, k.toLower(), k.toUpper()})
                fila("General", escrita + '=' + v);
        }
    }
    void clavesAjenasYPropias()
    {
        QFETCH(QString, seccion);
        QFETCH(QString, linea);
        QFile ini(Conexiones::rutaIni());
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(
            ini.write(QString("[General]\n%1\n\n[%2]\nDriver=QSQLITE\nArchivo=clinica.db\n%3\n\n"
                              "[%4]\nDriver=QSQLITE\nArchivo=otra.db\n%5\n")
                          .arg(seccion == "General" ? linea : QString(), Conexiones::kFuenteDatos,
                               seccion == Conexiones::kFuenteDatos ? linea : QString(),
                               Conexiones::kFuenteReferencia,
                               seccion == Conexiones::kFuenteReferencia ? linea : QString())
                          .toUtf8()) > 0);
        ini.close();
        const QString error = Conexiones::comprobarIni();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        FuenteDatos f;
        QVERIFY(Conexiones::resolver(Conexiones::cadenaDatos(), f, nullptr));
        QCOMPARE(QFileInfo(f.archivo).fileName(), QString("clinica.db"));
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
