#include "core/ZUVwAyudas.h"
#include "data/Conexiones.h"
#include "data/EscrituraArchivo.h"
#include "data/TextoArchivo.h"
#include "images/APLwImagenes.h"
#include "mainwindow/Entregas.h"
#include "mainwindow/SolicitudesUdp.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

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

// Every key the program reads and where: "General", or a data source's
// section of any store (""), of one on a file ("archivo", Driver=QSQLITE) or
// of one on a server ("servidor", any other Driver).
struct ClaveLeida {
    const char *clave;
    const char *lugar;
};

const QVector<ClaveLeida> &censo()
{
    static const QVector<ClaveLeida> claves = {
        {"Driver", ""},
        {"SoloLectura", ""},
        {"ClaveCadena", ""},
        {"Archivo", "archivo"},
        {"Servidor", "servidor"},
        {"Puerto", "servidor"},
        {"BaseDatos", "servidor"},
        {"Usuario", "servidor"},
        {"Clave", "servidor"},
        {"UsuarioConsultas", "servidor"},
        {"ClaveConsultas", "servidor"},
        {"RemitentesPermitidos", "General"},
        {"ClaveDatagrama", "General"},
        {"ProgramaImagenes", "General"},
        {"ProgramaRespaldo", "General"},
        {"EditorImagenes", "General"},
        {"AyudaServidor", "General"},
        {"AyudaAsistencia1", "General"},
        {"AyudaAsistencia2", "General"},
        {"AyudaAsistencia3", "General"},
        {"AyudaAsistencia4", "General"},
        {"AyudaLineaNacional", "General"},
        {"AyudaLineaMensajeria", "General"},
        {"AyudaLineaLocal", "General"},
        {"AyudaCiudad", "General"},
        {"AyudaSitioNombre", "General"},
        {"AcercaSitioFabricante", "General"},
        {"AcercaSitioProducto", "General"},
    };
    return claves;
}

// Where a line is put in the data-source file.
enum class Lugar { Antes, General, Principal, Referencias };

// The data-source file as the program writes it, its main source on a file
// or on a server, with `linea` (when given) at `lugar`: before the first
// section, or at the end of a section (the reference store's is the file's
// last). `numero` gets the line's number.
QStringList archivoCon(Lugar lugar, bool servidor, const QString &linea, int *numero = nullptr)
{
    QStringList l = {"# Orígenes de datos de Clinara."};
    const auto poner = [&](Lugar aqui) {
        if (aqui != lugar || linea.isNull())
            return;
        l << linea;
        if (numero)
            *numero = int(l.size());
    };
    poner(Lugar::Antes);
    l << "[General]"
      << "RemitentesPermitidos=";
    poner(Lugar::General);
    l << "" << QString("[%1]").arg(Conexiones::kFuenteDatos);
    if (servidor)
        l << "Driver=QPSQL"
          << "Servidor=192.0.2.10"
          << "Puerto=5432"
          << "BaseDatos=clinara"
          << "Usuario=clinara";
    else
        l << "Driver=QSQLITE"
          << "Archivo=clinica.db";
    l << "ClaveCadena=ABCDEFGHI";
    poner(Lugar::Principal);
    l << "" << QString("[%1]").arg(Conexiones::kFuenteReferencia) << "Driver=QSQLITE"
      << "Archivo=otra.db"
      << "SoloLectura=1"
      << "ClaveCadena=ABCDEFGHIJKLMN";
    poner(Lugar::Referencias);
    return l;
}

// The line (from 1) of `lineas`, a file archivoCon() writes, that gives
// `clave` (in any letter case) in the section of `lugar`; 0 when none does.
int lineaDeClave(const QStringList &lineas, Lugar lugar, const QString &clave)
{
    const QString cabecera =
        lugar == Lugar::General       ? QString("[General]")
        : lugar == Lugar::Principal   ? QString("[%1]").arg(Conexiones::kFuenteDatos)
        : lugar == Lugar::Referencias ? QString("[%1]").arg(Conexiones::kFuenteReferencia)
                                      : QString();
    bool dentro = cabecera.isEmpty();
    for (int i = 0; i < lineas.size(); ++i) {
        if (lineas.at(i).startsWith('['))
            dentro = lineas.at(i) == cabecera;
        else if (dentro && lineas.at(i).section('=', 0, 0).compare(clave, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

bool escribir(const QStringList &lineas)
{
    return Texto::escribirLineas(Conexiones::rutaIni(), lineas, Texto::Respaldo::Utf8, true).ok;
}

// The refusal of the file as it stands: the start's (comprobarIni), or,
// the start passing, the main source's, said by the sign-in's connection
// test; "" when neither refuses.
QString rechazoDelArchivo()
{
    const QString alIniciar = Conexiones::comprobarIni();
    if (!alIniciar.isEmpty())
        return alIniciar;
    FuenteDatos f;
    QString error;
    return Conexiones::resolver(Conexiones::cadenaDatos(), f, &error) ? QString() : error;
}

// The main store's file as the file names it, once the start and the
// sign-in take it; their refusal otherwise.
QString principalNombrado()
{
    const QString error = rechazoDelArchivo();
    if (!error.isEmpty())
        return error;
    FuenteDatos f;
    QString motivo;
    return Conexiones::resolver(Conexiones::cadenaDatos(), f, &motivo)
               ? QFileInfo(f.archivo).fileName()
               : motivo;
}

// The blocks of README.md's section `titulo` indented as examples, each as
// its lines, those of a data-source file only.
QVector<QStringList> bloquesDelLeame(const QString &titulo)
{
    QFile leame(QFINDTESTDATA("../../README.md"));
    if (!leame.open(QIODevice::ReadOnly))
        return {};
    const QStringList lineas = QString::fromUtf8(leame.readAll()).split('\n');
    const QRegularExpression lineaIni("^    (\\[[^]]+\\]|\\w+=.*)$");
    QVector<QStringList> bloques;
    bool dentro = false, enBloque = false;
    for (const QString &linea : lineas) {
        if (linea.startsWith("## "))
            dentro = linea == "## " + titulo;
        const bool ejemplo = dentro && lineaIni.match(linea).hasMatch();
        if (ejemplo && !enBloque)
            bloques.append(QStringList());
        if (ejemplo)
            bloques.last() << linea.mid(4);
        enBloque = ejemplo;
    }
    return bloques;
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
    // (said when the source is resolved, the start passing), a store file's
    // unless `linea` names its Driver; false when no refusal comes where it
    // should.
    static bool rechazoDeLinea(bool general, const QString &linea, QString *error)
    {
        const QString archivo = !general && linea.startsWith("Driver=")
                                    ? QString()
                                    : "Driver=QSQLITE\nArchivo=clinica.db\n";
        QFile ini(Conexiones::rutaIni());
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            ini.write(QString("[General]\n%1\n\n[%2]\n%3%4\n")
                          .arg(general ? linea : QString(), Conexiones::kFuenteDatos, archivo,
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

    // The row's file (`lineas`) read at the start: it names the clinic's
    // store, or is refused naming the file and saying `dicho`, never
    // quoting a value.
    static void rechazadoONombrado()
    {
        QFETCH(QStringList, lineas);
        QFETCH(QString, dicho);
        QVERIFY(escribir(lineas));
        if (dicho.isEmpty()) {
            QCOMPARE(principalNombrado(), QString("clinica.db"));
            return;
        }
        const QString error = rechazoDelArchivo();
        QVERIFY2(error.contains(Conexiones::kArchivoIni) && error.contains(dicho),
                 qPrintable(error));
        // Never a value, which may be a password or a path.
        QVERIFY2(!error.contains("nueva") && !error.contains("5433") && !error.contains("OTRA"),
                 qPrintable(error));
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
                << "el texto \"basura sin igual\", que no es Clave=valor";
            QTest::addRow("%s, igual sin clave", donde)
                << general << " = 5"
                << "el texto \"= 5\", que no es Clave=valor";
            QTest::addRow("%s, igual solo", donde) << general << "="
                                                   << "el texto \"=\", que no es Clave=valor";
        }
        QTest::addRow("clave conocida sola") << false << "SoloLectura"
                                             << "SoloLectura= vacío";
    }
    void lineaSinClave()
    {
        QFETCH(bool, general);
        QFETCH(QString, linea);
        QFETCH(QString, dicho);
        QString error;
        QVERIFY(rechazoDeLinea(general, linea, &error));
        // Named by its line: the file's second in [General], its seventh in
        // the data source (rechazoDeLinea).
        QVERIFY2(error.contains(Conexiones::kArchivoIni) &&
                     error.contains(QString("en la línea %1 ").arg(general ? 2 : 7) + dicho),
                 qPrintable(error));
    }

    // A damaged file's very long text is quoted by its start, on one line, in
    // the refusal the start shows in a box: the port of a server's section,
    // a line that is no "key=value", in [General] and in a data source's
    // section alike.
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
                << "el texto \"" + QString(200, 'A') + corte + "\", que no es Clave=valor";
            // Seven million, as the file's 16 MB take them.
            QTest::addRow("%s, letras de dos bytes", donde)
                << general << QString(7'000'000, QChar(0xF1))
                << "el texto \"" + QString(200, QChar(0xF1)) + corte + "\"";
            // A control character makes the file no text; a mark that turns
            // text back to front does not.
            QTest::addRow("%s, marca de dirección", donde)
                << general << QString("x\u202Ey")
                << "el texto \"x" + QString(QChar::ReplacementCharacter) + "y\"";
        }
        QTest::newRow("puerto") << false << "Driver=QPSQL\nServidor=x\nPuerto=" + mucho
                                << "el puerto \"" + QString(40, 'A') + corte + "\"";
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

    // The local settings' section written in other letters ("[general]"),
    // in a file without [General], is meant for them: refused by name at the
    // start, as a data source's section is, never passed over for the
    // built-in values (the requests' key among them). Blanks inside its
    // brackets are no other name.
    void seccionGeneralEnOtraLetra_data()
    {
        QTest::addColumn<QString>("cabecera");
        QTest::addColumn<bool>("leida");
        QTest::newRow("como siempre") << "[General]" << true;
        QTest::newRow("con blancos") << "[ General ]" << true;
        QTest::newRow("en minúsculas") << "[general]" << false;
        QTest::newRow("en mayúsculas") << "[GENERAL]" << false;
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

    // At the start: the main source's section in other letters, in a file
    // without the section, is named as written, not said to be missing; one
    // beside the section is another section, not read; a key of the
    // reference source left empty is refused then, not at its first lookup.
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
            << "tiene en la línea 1 la sección escrita [" +
                   QString(Conexiones::kFuenteDatos).toLower() + "]: escriba su nombre como [" +
                   Conexiones::kFuenteDatos + "]";
        QTest::newRow("sin la principal")
            << referencia.mid(1) << "no tiene la sección [" + QString(Conexiones::kFuenteDatos);
        QTest::newRow("referencias con SoloLectura= vacío") << datos + referencia + "SoloLectura=\n"
                                                            << "SoloLectura= vacío";
        QTest::newRow("referencias con Archivo= vacío")
            << datos + QString(referencia).replace("Archivo=otra.db", "Archivo=")
            << "Archivo= vacío";
        QTest::newRow("principal y otra en minúsculas")
            << datos + QString(datos).replace(Conexiones::kFuenteDatos,
                                              QString(Conexiones::kFuenteDatos).toLower())
            << "";
        QTest::newRow("referencias y otra en minúsculas")
            << datos + referencia +
                   QString(referencia)
                       .replace(Conexiones::kFuenteReferencia,
                                QString(Conexiones::kFuenteReferencia).toLower())
            << "";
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

    // A key the program reads in its section, named there otherwise (by
    // another name of its list, in another language or as other programs'
    // connections call it, or with blanks or "_" inside), would be passed
    // over, and what leaving it out gives taken: the client's default server
    // or port, another store, the built-in key of the requests. It is refused
    // at the start, naming the file, its line, the key as written and the key
    // it names, in [General] and in each data source's section.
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
        fila(referencia, "path=otra.db", "Archivo");
        fila(referencia, "Read Only=1", "SoloLectura");
        // Written apart, or with other signs or accents.
        fila(datos, "Base_Datos=clinara", "BaseDatos");
        fila(datos, "Solo Lectura=1", "SoloLectura");
        fila(datos, "Usuario-Consultas=clinara_consultas", "UsuarioConsultas");
        fila(referencia, "ARCHÍVO=otra.db", "Archivo");
        fila("General", "Clave_Datagrama=QWERTY", "ClaveDatagrama");
        fila("General", "DatagramKey=QWERTY", "ClaveDatagrama");
        fila("General", "AllowedSenders=192.0.2.7", "RemitentesPermitidos");
        fila("General", "Image Editor=gimp", "EditorImagenes");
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

    // A key the program does not read is passed over wherever it stands, in
    // its sections or before the first: the family's other programs write
    // their own (with their product code, or numbered past Clinara's), and a
    // clinic keeps words of its own, whatever they look like (a key with
    // letters or a number after or before it, one or two letters off it,
    // another name of a key read in another section). Only a key the program
    // reads, as written or named otherwise in its own section, is refused
    // (claveEnSuSeccion, clavesParecidas). Before the first section a line
    // without "=" is a note.
    void clavesAjenas_data()
    {
        QTest::addColumn<int>("lugar");
        QTest::addColumn<bool>("servidor");
        QTest::addColumn<QString>("linea");
        // Each line of `lineas`, apart at "|", at `lugar`.
        const auto filas = [](Lugar lugar, bool servidor, const char *lineas) {
            for (const QString &l : QString::fromUtf8(lineas).split('|'))
                QTest::addRow("%d%s %s", int(lugar), servidor ? " servidor" : "", qPrintable(l))
                    << int(lugar) << servidor << l;
        };
        filas(Lugar::Antes, false,
              "Archivo de la clínica, no tocar|Puerto: 5533|Port 5533|Port=5533|KXPuerto=5533|"
              "Host=192.0.2.10|Nota=ver abajo");
        filas(Lugar::General, false,
              "Impresora=Recepción|ImpresoraTurnos=HP|Tema=Oscuro|Idioma=es|UltimoUsuario=ana|"
              "VentanaMaximizada=1|Puesto=Caja 1|PuertoAgenda=1256|AgendaIntervalo=15|"
              "RemitentesPermitidosMV=192.0.2.8|ClaveDatagramaTD=ASDF|MVClaveDatagrama=ASDF|"
              "AyudaAsistencia5=/opt/asistencia5|Usuarios=ana;luis|Login=recepcion|Host=caja1|"
              "Servidor2=192.0.2.11|Puerto1=5533|Puerto123=5533|Port=5533|Puertos=5533|"
              "PuertoKX=5533|PuertoPG=5533|Base_Datos=otra|ClaveDatagram=QWERTY|"
              "ClaveDatagramaKX=QWERTY|EditorImagen=gimp|AyudaServidr=https://ayuda.example.org|"
              "Ruta=/srv/escaneos|Proveedor=Laboratorio Andino");
        for (const bool servidor : {false, true})
            filas(Lugar::Principal, servidor,
                  "Descripcion=Servidor de la clínica|Timeout=10|Esquema=public|SSLMode=require|"
                  "Charset=UTF8|PuertoMV=5433|UsuarioTD=administrativo|"
                  "ServidorRespaldo=192.0.2.11|BaseDatosHistorica=clinara2019|Version=3|"
                  "Comentario=x|Usuarios=clinara|Servidor2=192.0.2.11|Puerto1=5533|"
                  "Puerto123=5533|Puertos=5533|PuertoKX=5533|PuertoZUV=5533|ClaveKX=QWERTY|"
                  "Servidr=192.0.2.10|Archvo=clinica.db|UsuarioConsulta=clinara_consultas|"
                  "ClaveDatagram=QWERTY|ClaveDatagramaKX=QWERTY|AllowedSenders=192.0.2.7");
        filas(Lugar::Referencias, false,
              "Descripcion=CIE10 y ciudades|ZUVPuerto=5533|KXPuerto=5533|Archvio=otra.db|"
              "SoloLecture=1|ClaveDatagram=QWERTY");
    }
    void clavesAjenas()
    {
        QFETCH(int, lugar);
        QFETCH(bool, servidor);
        QFETCH(QString, linea);
        QVERIFY(escribir(archivoCon(Lugar(lugar), servidor, linea)));
        const QString error = rechazoDelArchivo();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The stores the file names, and the settings it gives.
        FuenteDatos f;
        QVERIFY(Conexiones::resolver(Conexiones::cadenaDatos(), f));
        if (servidor)
            QCOMPARE(f.puerto, 5432);
        else
            QCOMPARE(QFileInfo(f.archivo).fileName(), QString("clinica.db"));
        QVERIFY(Conexiones::resolver(Conexiones::cadenaReferencia(), f));
        QCOMPARE(QFileInfo(f.archivo).fileName(), QString("otra.db"));
        QCOMPARE(Conexiones::parametro(Conexiones::cadenaDatos(), "Password"),
                 QString("ABCDEFGHI"));
    }

    // Every key the program reads is read in its own section, in any letter
    // case, and refused anywhere else, naming the file, its line, the key as
    // written and where it is read: a key passed over where it stands would
    // leave there what leaving it out gives (the default port, the local
    // store, the built-in key of the requests) and be read nowhere. A data
    // source's section reads the keys of the store its Driver names: a port
    // beside Driver=QSQLITE is no port of its. The reference store's section
    // is the file's last: a line added at the end lands in it. Added to the
    // section that reads it and gives it already, the key is there twice:
    // refused, naming both lines, never the last one taken without a word
    // (another store, server or port).
    void claveEnSuSeccion_data()
    {
        QTest::addColumn<int>("lugar");
        QTest::addColumn<bool>("servidor");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("donde"); // where the refusal says it is read; "" read here
        const QString datos = QString("[%1]").arg(Conexiones::kFuenteDatos);
        const QString ambos = datos + " o [" + Conexiones::kFuenteReferencia + "]";
        struct Sitio {
            const char *nombre;
            Lugar lugar;
            bool servidor;
        };
        const Sitio sitios[] = {
            {"antes de toda sección", Lugar::Antes, false},
            {"General", Lugar::General, false},
            {"principal en un archivo", Lugar::Principal, false},
            {"principal en un servidor", Lugar::Principal, true},
            {"referencias, principal en un archivo", Lugar::Referencias, false},
            {"referencias, principal en un servidor", Lugar::Referencias, true},
        };
        for (const ClaveLeida &c : censo()) {
            const QString lugarClave = c.lugar;
            for (const Sitio &sitio : sitios) {
                const bool origen =
                    sitio.lugar == Lugar::Principal || sitio.lugar == Lugar::Referencias;
                const bool enServidor = sitio.lugar == Lugar::Principal && sitio.servidor;
                bool leida = false;
                QString donde;
                if (lugarClave == "General") {
                    leida = sitio.lugar == Lugar::General;
                    donde = "[General]";
                } else if (lugarClave.isEmpty()) {
                    leida = origen;
                    donde = ambos;
                } else if (lugarClave == "archivo") {
                    leida = origen && !enServidor;
                    donde =
                        sitio.servidor ? QString("[%1]").arg(Conexiones::kFuenteReferencia) : ambos;
                } else {
                    leida = enServidor;
                    donde = sitio.servidor ? datos : "un origen de datos con Driver=QPSQL";
                }
                // Driver names the store of the section it stands in.
                const QString valor = QString(c.clave) == "Driver"
                                          ? (enServidor ? "QPSQL" : "QSQLITE")
                                      : QString(c.clave) == "Puerto"      ? "5632"
                                      : QString(c.clave) == "SoloLectura" ? "1"
                                      : QString(c.clave) == "Archivo"     ? "clinica.db"
                                                                          : "QWERTY";
                const QString clave = c.clave;
                QStringList escritas = {clave, clave.toLower()};
                if (leida)
                    escritas << clave.toUpper();
                for (const QString &escrita : escritas)
                    QTest::addRow("%s en %s", qPrintable(escrita), sitio.nombre)
                        << int(sitio.lugar) << sitio.servidor << escrita + '=' + valor
                        << (leida ? QString() : donde);
            }
        }
    }
    void claveEnSuSeccion()
    {
        QFETCH(int, lugar);
        QFETCH(bool, servidor);
        QFETCH(QString, linea);
        QFETCH(QString, donde);
        int numero = 0;
        QVERIFY(escribir(archivoCon(Lugar(lugar), servidor, linea, &numero)));
        const QString error = rechazoDelArchivo();
        const QString clave = linea.section('=', 0, 0);
        if (donde.isEmpty()) {
            const int primera =
                lineaDeClave(archivoCon(Lugar(lugar), servidor, QString()), Lugar(lugar), clave);
            if (primera == 0) {
                QVERIFY2(error.isEmpty(), qPrintable(error));
                FuenteDatos f;
                QVERIFY(Conexiones::resolver(Conexiones::cadenaReferencia(), f));
                QVERIFY(Conexiones::resolver(Conexiones::cadenaDatos(), f));
                return;
            }
            QString nombre;
            for (const ClaveLeida &c : censo())
                if (clave.compare(QLatin1String(c.clave), Qt::CaseInsensitive) == 0)
                    nombre = c.clave;
            QVERIFY2(error.contains(Conexiones::kArchivoIni) &&
                         error.contains(QString("la clave \"%1\" dos veces, en las líneas %2 y %3")
                                            .arg(nombre)
                                            .arg(primera)
                                            .arg(numero)),
                     qPrintable(error));
            QVERIFY2(!error.contains("QWERTY") && !error.contains("clinica.db"), qPrintable(error));
            return;
        }
        QVERIFY2(
            error.contains(Conexiones::kArchivoIni) &&
                error.contains(QString("en la línea %1 la clave \"%2\"").arg(numero).arg(clave)) &&
                error.contains(donde),
            qPrintable(error));
        if (Lugar(lugar) == Lugar::Referencias)
            QVERIFY2(error.contains(QString("\"%1\"").arg(Conexiones::kFuenteReferencia)),
                     qPrintable(error));
        // Never the value, which may be a password.
        QVERIFY2(!error.contains("QWERTY"), qPrintable(error));
    }

    // The README's examples of the data-source file run as written: the
    // server's section, and the query account's two lines in it. Appended at
    // the end of a file the program wrote, those two land in the reference
    // store's section, which reads none: refused, naming the line and the
    // section that reads them. Every setting the README names is read in
    // [General].
    void ejemplosDelLeame()
    {
        const QVector<QStringList> servidor = bloquesDelLeame("Several computers: PostgreSQL");
        QCOMPARE(servidor.size(), 2);
        const QStringList seccion = servidor.at(0), consultas = servidor.at(1);
        QCOMPARE(seccion.first(), QString("[%1]").arg(Conexiones::kFuenteDatos));

        QVERIFY(escribir(seccion));
        QString error = rechazoDelArchivo();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        FuenteDatos f;
        QVERIFY(Conexiones::resolver(Conexiones::cadenaDatos(), f));
        QCOMPARE(f.driver, QString("QPSQL"));
        QCOMPARE(f.servidor, QString("192.0.2.10"));
        QCOMPARE(f.puerto, 5432);
        QCOMPARE(f.baseDatos, QString("clinara"));

        QVERIFY(escribir(seccion + consultas));
        error = rechazoDelArchivo();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(Conexiones::resolver(Conexiones::cadenaDatos(), f));
        QCOMPARE(f.usuarioConsultas, QString("clinara_consultas"));

        // The file the program writes, its main section moved to the server,
        // the two lines added at its end.
        QStringList alFinal = archivoCon(Lugar::Referencias, true, QString());
        const int primera = int(alFinal.size()) + 1;
        QVERIFY(escribir(alFinal + consultas));
        error = rechazoDelArchivo();
        QVERIFY2(error.contains(Conexiones::kArchivoIni) &&
                     error.contains(QString("\"%1\"").arg(Conexiones::kFuenteReferencia)) &&
                     error.contains(QString("en la línea %1 la clave \"%2\"")
                                        .arg(primera)
                                        .arg(consultas.first().section('=', 0, 0))) &&
                     error.contains(QString("[%1]").arg(Conexiones::kFuenteDatos)),
                 qPrintable(error));

        // The server's lines themselves added at the end land in the
        // reference store's section: refused, naming the program's own
        // Archivo= there and the Driver line that made the section a
        // server's, the one to move.
        alFinal = archivoCon(Lugar::Referencias, false, QString());
        const int driver = int(alFinal.size()) + 1;
        QVERIFY(escribir(alFinal + seccion.mid(1)));
        error = rechazoDelArchivo();
        QVERIFY2(
            error.contains(QString("en la línea %1 la clave \"Archivo\"")
                               .arg(alFinal.indexOf("Archivo=otra.db") + 1)) &&
                error.contains(QString("con Driver=QPSQL (línea %1)").arg(driver)) &&
                error.contains(QString("Si la línea %1 y las que la acompañan son de otra "
                                       "sección ([%2] o [%3]), escríbalas en ella")
                                   .arg(driver)
                                   .arg(Conexiones::kFuenteDatos, Conexiones::kFuenteReferencia)),
            qPrintable(error));

        // The settings, each named in an item of their list.
        QFile leame(QFINDTESTDATA("../../README.md"));
        QVERIFY(leame.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(leame.readAll());
        const QString ajustes =
            texto.section("## Settings in Conexiones.ini", 1).section("\n## ", 0, 0);
        QStringList nombradas;
        const QRegularExpression nombre("`([A-Z][A-Za-z0-9]+)`");
        for (const QString &linea : ajustes.split('\n'))
            if (linea.startsWith("- "))
                for (const auto &m : nombre.globalMatch(linea))
                    nombradas << m.captured(1);
        QVERIFY2(nombradas.size() >= 7, qPrintable(nombradas.join(' ')));
        for (const QString &clave : nombradas) {
            // Alone in [General]: RemitentesPermitidos= of the file replaced.
            QStringList lineas = archivoCon(Lugar::General, false, QString());
            lineas.replace(lineas.indexOf("RemitentesPermitidos="), clave + "=x");
            QVERIFY(escribir(lineas));
            error = rechazoDelArchivo();
            QVERIFY2(error.isEmpty(), qPrintable(clave + ": " + error));
        }
    }

    // A section the program does not read is never refused for its name:
    // the family's and a clinic's own sections pass whatever they hold, and
    // so does one of the program's own names written otherwise (other
    // letters, blanks or signs) beside the section written right, or holding
    // none of its keys. Only where the program's section is missing and such
    // a one holds a key the program would read there is it meant for it:
    // passed over, the built-in values or the default store would be taken;
    // refused by name and line.
    void seccionesAjenas_data()
    {
        QTest::addColumn<QString>("cabecera");
        QTest::addColumn<QString>("claves");
        QTest::addColumn<QString>("quitada"); // the program's section left out, "" none
        QTest::addColumn<QString>("dicho");   // "": passed over
        const QString datos = Conexiones::kFuenteDatos, referencia = Conexiones::kFuenteReferencia;
        const QString ajuste = "ClaveDatagrama=OTRA";
        const QString archivo = "Driver=QSQLITE\nArchivo=otra-familia.db";
        const QString servidor = "Driver=QPSQL\nServidor=192.0.2.11\nPuerto=5633\nBaseDatos=turnos";
        const QString ajenas = "Version=3\nImpresora=HP";
        const auto fila = [](const QString &cabecera, const QString &claves, const QString &quitada,
                             const QString &dicho) {
            QTest::addRow("%s %s%s", qPrintable(cabecera), qPrintable(claves.section('\n', 0, 0)),
                          quitada.isEmpty() ? "" : qPrintable(" sin [" + quitada + "]"))
                << cabecera << claves << quitada << dicho;
        };
        // The family's sections and a clinic's own, beside the program's.
        for (const char *c :
             {"[Quorvanta ZUV]", "[General MV]", "[General2]", "[General TD]", "[Generales]",
              "[Quorvanta ZUV-KX2]", "[Quorvanta ZUVREF-MV]", "[Quorvanta ZUV-MV]",
              "[Quorvanta ZUV-TD]", "[Quorvanta ZUV-KX Respaldo]", "[Quorvanta ZUVREF 2019]",
              "[Impresoras]", "[Agenda]", "[Clínica San José]", "[Central]", "[Eneral]"})
            for (const QString &claves : {ajenas, ajuste, archivo, servidor})
                fila(QString::fromUtf8(c), claves, QString(), QString());
        // One of the program's names written otherwise, beside it.
        fila("[general]", ajuste, QString(), QString());
        fila("[GENERAL]", ajuste, QString(), QString());
        fila("[Quorvanta ZUV_KX]", archivo, QString(), QString());
        fila("[quorvanta zuvref]", archivo, QString(), QString());
        // Without the program's section: only one written otherwise with a
        // key it would read there is meant for it.
        fila("[general]", ajuste, "General", "[General]");
        fila("[GENERAL]", "RemitentesPermitidos=192.0.2.7", "General", "[General]");
        fila("[ general ]", ajuste, "General", "[General]");
        fila("[general]", ajenas, "General", QString());
        fila("[Generales]", ajuste, "General", QString());
        fila("[General MV]", ajuste, "General", QString());
        fila("[General2]", ajuste, "General", QString());
        fila("[Quorvanta ZUV_REF]", archivo, referencia, "[" + referencia + "]");
        fila("[quorvanta zuvref]", "SoloLectura=1", referencia, "[" + referencia + "]");
        fila("[quorvanta zuvref]", ajenas, referencia, QString());
        fila("[Quorvanta ZUVREF-MV]", archivo, referencia, QString());
        fila("[Quorvanta ZUVREF 2019]", archivo, referencia, QString());
        fila("[Quorvanta ZUV KX]", archivo, datos, "[" + datos + "]");
        // Without the main source's section the file names no store: refused
        // for that, whatever else it holds.
        fila("[Quorvanta ZUV]", archivo, datos, "no tiene la sección [" + datos + "]");
    }
    void seccionesAjenas()
    {
        QFETCH(QString, cabecera);
        QFETCH(QString, claves);
        QFETCH(QString, quitada);
        QFETCH(QString, dicho);
        QStringList lineas;
        bool fuera = false;
        for (const QString &l : archivoCon(Lugar::General, false, "ClaveDatagrama=PROPIA")) {
            if (l.startsWith('['))
                fuera = l == "[" + quitada + "]";
            if (!fuera)
                lineas << l;
        }
        lineas << "";
        const int numero = int(lineas.size()) + 1;
        lineas << cabecera << claves.split('\n');
        QVERIFY(escribir(lineas));
        const QString error = rechazoDelArchivo();
        if (dicho.isEmpty()) {
            QCOMPARE(principalNombrado(), QString("clinica.db"));
            FuenteDatos f;
            QVERIFY(Conexiones::resolver(Conexiones::cadenaReferencia(), f));
            QCOMPARE(QFileInfo(f.archivo).fileName(), quitada == Conexiones::kFuenteReferencia
                                                          ? QString(Conexiones::kArchivoReferencia)
                                                          : QString("otra.db"));
            if (quitada != "General")
                QCOMPARE(mainwindow::SolicitudesUdp::clave(), QString("PROPIA"));
            else
                QVERIFY(mainwindow::SolicitudesUdp::clave() != "OTRA");
            return;
        }
        QVERIFY2(error.contains(Conexiones::kArchivoIni) && error.contains(dicho),
                 qPrintable(error));
        // The section as the reader takes it, blanks inside its brackets aside.
        const QString nombre = "[" + cabecera.mid(1, cabecera.size() - 2).trimmed() + "]";
        if (!dicho.startsWith("no tiene"))
            QVERIFY2(error.contains(nombre) && error.contains(QString("línea %1").arg(numero)),
                     qPrintable(error));
    }

    // A key the program reads given twice in one of its sections (in one
    // block or in two of the section's name, in any letter case) is refused
    // naming the file and both lines: the last line taken without a word
    // would be another store, server, port or key. Given once in each of two
    // sections, twice in a section the program does not read, a key it does
    // not read given twice, or a line made a note, it passes.
    void claveDosVeces_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("dicho"); // "": passes
        const QString datos = QString("[%1]").arg(Conexiones::kFuenteDatos);
        const QString referencia = QString("[%1]").arg(Conexiones::kFuenteReferencia);
        // The file the program writes (its last section the reference
        // store's, its own Archivo= there), and the clinic's store moved:
        // its new place appended at the end.
        QStringList movida = archivoCon(Lugar::Referencias, false, QString());
        const int archivoReferencia = int(movida.indexOf("Archivo=otra.db")) + 1;
        movida << "Archivo=/srv/clinica/nueva.db";
        QTest::newRow("Archivo= añadido al final")
            << movida
            << QString("\"%1\" de %2 tiene la clave \"Archivo\" dos veces, en las líneas %3 y %4")
                   .arg(Conexiones::kFuenteReferencia, Conexiones::kArchivoIni)
                   .arg(archivoReferencia)
                   .arg(movida.size());
        QTest::newRow("archivo= y Archivo= en la principal")
            << QStringList{datos, "Driver=QSQLITE", "archivo=clinica.db", "Archivo=nueva.db"}
            << "tiene la clave \"Archivo\" dos veces, en las líneas 3 y 4";
        QTest::newRow("Puerto dos veces en un servidor")
            << QStringList{datos,         "Driver=QPSQL", "Servidor=192.0.2.10",
                           "Puerto=5432", "BaseDatos=c",  "PUERTO=5433"}
            << "tiene la clave \"Puerto\" dos veces, en las líneas 4 y 6";
        QTest::newRow("Servidor en dos bloques de la principal")
            << QStringList{datos, "Driver=QPSQL",       "Servidor=192.0.2.10", "BaseDatos=c",
                           "",    referencia,           "Archivo=otra.db",     "",
                           datos, "Servidor=192.0.2.11"}
            << "tiene la clave \"Servidor\" dos veces, en las líneas 3 y 10";
        QTest::newRow("ClaveDatagrama en dos [General]")
            << QStringList{"[General]", "ClaveDatagrama=UNA", "", datos, "Archivo=clinica.db", "",
                           "[General]", "ClaveDatagrama=OTRA"}
            << "tiene en la sección [General] la clave \"ClaveDatagrama\" dos veces, en las "
               "líneas 2 y 8";
        QTest::newRow("RemitentesPermitidos= dos veces")
            << QStringList{"[General]", "RemitentesPermitidos=", "RemitentesPermitidos=192.0.2.7",
                           datos, "Archivo=clinica.db"}
            << "la clave \"RemitentesPermitidos\" dos veces, en las líneas 2 y 3";
        QTest::newRow("SoloLectura sola y con valor")
            << QStringList{datos, "Archivo=clinica.db", "SoloLectura", "SoloLectura=1"}
            << "la clave \"SoloLectura\" dos veces, en las líneas 3 y 4";
        // What passes.
        QTest::newRow("el archivo del programa")
            << archivoCon(Lugar::General, false, QString()) << QString();
        QTest::newRow("Archivo= anterior como nota")
            << QStringList{datos, "Driver=QSQLITE", "# Archivo=vieja.db", "; Archivo=otra.db",
                           "Archivo=clinica.db"}
            << QString();
        QTest::newRow("claves ajenas dos veces")
            << QStringList{"[General]", "Impresora=HP",       "Impresora=Epson", "",
                           datos,       "Archivo=clinica.db", "Comentario=a",    "comentario=b"}
            << QString();
        QTest::newRow("claves del programa dos veces en otra sección")
            << QStringList{datos,
                           "Archivo=clinica.db",
                           "",
                           "[Quorvanta ZUV-MV]",
                           "Driver=QPSQL",
                           "Servidor=192.0.2.11",
                           "Servidor=192.0.2.12",
                           "[Agenda]",
                           "ClaveDatagrama=A",
                           "ClaveDatagrama=B"}
            << QString();
    }
    void claveDosVeces() { rechazadoONombrado(); }

    // Lines another reader may split where this one does not (a carriage
    // return alone, a line separator), and a header with a note after its
    // "]" or none: read as they stand, a key would move to the line or the
    // section before it. Each is refused by its line; a clinic's own key
    // left empty passes as the rest of its keys do.
    void lineasDudosas_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("dicho"); // "": passes
        const QString datos = QString("[%1]").arg(Conexiones::kFuenteDatos);
        const QString referencia = QString("[%1]").arg(Conexiones::kFuenteReferencia);
        const QString salto = "un salto de línea que no es el de fin de línea";
        QTest::newRow("un retorno de carro solo")
            << QStringList{datos, "Driver=QSQLITE", "Archivo=clinica.db\rArchivo=nueva.db"}
            << "tiene en la línea 3 " + salto;
        QTest::newRow("un retorno de carro antes de una sección")
            << QStringList{datos, "Archivo=clinica.db", "[Mi Clinica]", "Nota=1\r" + referencia,
                           "Archivo=nueva.db"}
            << "tiene en la línea 4 " + salto;
        QTest::newRow("un separador de línea")
            << QStringList{datos,
                           "Archivo=clinica.db" + QString(QChar(0x2028)) + "Archivo=nueva.db"}
            << "tiene en la línea 2 " + salto;
        QTest::newRow("una nota tras la sección")
            << QStringList{datos,
                           "Archivo=clinica.db",
                           "[Mi Clinica]",
                           "Nota=1",
                           referencia + " # en el otro servidor",
                           "Archivo=nueva.db"}
            << "tiene en la línea 5 la sección \"" + referencia +
                   " # en el otro servidor\", que no es [Nombre] solo";
        QTest::newRow("[General] con una nota")
            << QStringList{datos, "Archivo=clinica.db", "[General] ; ajustes",
                           "ClaveDatagrama=OTRA"}
            << "tiene en la línea 3 la sección";
        QTest::newRow("una sección sin cerrar")
            << QStringList{datos, "Archivo=clinica.db", "[Quorvanta ZUVREF", "Archivo=nueva.db"}
            << "tiene en la línea 3 la sección";
        QTest::newRow("una nota que termina en ]")
            << QStringList{datos,    "Archivo=clinica.db",           "[Mi Clinica]",
                           "Nota=1", referencia + " ; ver [manual]", "Archivo=nueva.db"}
            << "tiene en la línea 5 la sección";
        QTest::newRow("dos secciones en una línea")
            << QStringList{datos, "Archivo=clinica.db", referencia + "[Notas]", "Archivo=nueva.db"}
            << "tiene en la línea 3 la sección";
        // A block pasted from a file of its own, its byte-order mark with it.
        for (const char16_t invisible : {u'\uFEFF', u'\u200B', u'\u00AD'})
            QTest::addRow("U+%04X antes de la sección", unsigned(invisible))
                << QStringList{datos,    "Archivo=clinica.db",          "[Mi Clinica]",
                               "Nota=1", QChar(invisible) + referencia, "Archivo=nueva.db"}
                << "tiene en la línea 5 la sección";
        QTest::newRow("un salto de página")
            << QStringList{datos, "Archivo=clinica.db", "[Mi Clinica]", "Nota=1\f" + referencia,
                           "Archivo=nueva.db"}
            << "tiene en la línea 4 un salto de línea";
        // What passes.
        QTest::newRow("notas en sus líneas") << QStringList{"; [General] ; nota",
                                                            "# [Quorvanta ZUVREF] nota",
                                                            datos,
                                                            "Archivo=clinica.db",
                                                            "  [Mi Clinica]  ",
                                                            "Nota=[1]",
                                                            ";[",
                                                            "#]",
                                                            "\t[Otra Clinica]\t",
                                                            "Ruta=/srv/[A] Datos.mdb"}
                                             << QString();
        QTest::newRow("claves ajenas vacías")
            << QStringList{"[General]", "Usuarios=",          "",
                           datos,       "Archivo=clinica.db", "Servidor2=",
                           "Notas=",    "[Mi Clinica]",       "Nota="}
            << QString();
    }
    void lineasDudosas() { rechazadoONombrado(); }

    // What the program writes into its data-source file it reads back as
    // written: the file of a first start, and the query account that
    // --inicializar writes into a server's section.
    void escritoPorElPrograma()
    {
        QVERIFY(QFile::remove(Conexiones::rutaIni()) || !QFile::exists(Conexiones::rutaIni()));
        QString error;
        QVERIFY2(Conexiones::escribirPredeterminado(&error), qPrintable(error));
        error = rechazoDelArchivo();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        FuenteDatos f;
        QVERIFY(Conexiones::resolver(Conexiones::cadenaReferencia(), f, &error));

        // The main section moved to a server, as the README says.
        QStringList lineas;
        QVERIFY(Texto::leerLineas(Conexiones::rutaIni(), lineas));
        const int cabecera = lineas.indexOf(QString("[%1]").arg(Conexiones::kFuenteDatos));
        QVERIFY(cabecera >= 0);
        QCOMPARE(lineas.mid(cabecera + 1, 2),
                 QStringList({"Driver=QSQLITE", "Archivo=ZUV Datos.mdb"}));
        lineas.replace(cabecera + 1, "Driver=QPSQL");
        lineas.replace(cabecera + 2, "Servidor=192.0.2.10");
        lineas.insert(cabecera + 3, "BaseDatos=clinara");
        QVERIFY(escribir(lineas));
        QVERIFY2(Conexiones::fijarValores(
                     Conexiones::kFuenteDatos,
                     {{"UsuarioConsultas", "clinara_consultas"}, {"ClaveConsultas", "XYZ"}},
                     &error),
                 qPrintable(error));
        error = rechazoDelArchivo();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(Conexiones::resolver(Conexiones::cadenaDatos(), f, &error));
        QCOMPARE(f.usuarioConsultas, QString("clinara_consultas"));
        QCOMPARE(f.claveConsultas, QString("XYZ"));
        QVERIFY(Conexiones::resolver(Conexiones::cadenaReferencia(), f, &error));
    }

    // Each write of the program keeps the mode, group and owner the file
    // had: a file a group shares (0660, as the README's sharing recipe
    // leaves it) stays readable to the group's other accounts after
    // --inicializar writes the query account into it; a file the program
    // makes new is its account's alone (0600). Every file of the checked
    // writer keeps its group and owner; a private one (a key, a remembered
    // sign-in) is 0600 again. Another group or owner needs root (the
    // program's account is a member of its group).
    void escriturasConservanModo_data()
    {
        QTest::addColumn<int>("modo");     // -1: no file before
        QTest::addColumn<bool>("ajeno");   // owned by another account, in another group
        QTest::addColumn<bool>("ajustes"); // the settings' writer, or the checked one
        for (const bool ajustes : {true, false}) {
            const char *quien = ajustes ? "ajustes" : "escritura privada";
            if (ajustes)
                QTest::addRow("%s nuevo", quien) << -1 << false << ajustes;
            for (const int modo : {0600, 0660, 0640, 0664})
                QTest::addRow("%s %o", quien, modo) << modo << false << ajustes;
            QTest::addRow("%s 0660 de otra cuenta y otro grupo", quien) << 0660 << true << ajustes;
        }
    }
    void escriturasConservanModo()
    {
        QFETCH(int, modo);
        QFETCH(bool, ajeno);
        QFETCH(bool, ajustes);
        if (ajeno && ::geteuid() != 0)
            QSKIP("Dar un archivo a otra cuenta y otro grupo pide root.");
        const QString ruta = Conexiones::rutaIni();
        QVERIFY(QFile::remove(ruta) || !QFile::exists(ruta));
        const mode_t mascara = ::umask(022);
        QString error;
        const bool hecho = Conexiones::escribirPredeterminado(&error);
        ::umask(mascara);
        QVERIFY2(hecho, qPrintable(error));
        const QByteArray ruta8 = QFile::encodeName(ruta);
        struct stat antes = {};
        QCOMPARE(::stat(ruta8.constData(), &antes), 0);
        QCOMPARE(antes.st_mode & 07777, mode_t(0600));
        if (modo < 0)
            return;
        QCOMPARE(::chmod(ruta8.constData(), mode_t(modo)), 0);
        constexpr uid_t kOtraCuenta = 64321;
        constexpr gid_t kOtroGrupo = 64322;
        if (ajeno)
            QCOMPARE(::chown(ruta8.constData(), kOtraCuenta, kOtroGrupo), 0);
        QCOMPARE(::stat(ruta8.constData(), &antes), 0);
        bool escrito = false;
        if (ajustes) {
            escrito = Conexiones::fijarValores(Conexiones::kFuenteDatos,
                                               {{"ClaveCadena", "NUEVACLAVE"}}, &error);
        } else {
            escrito = data::escribirArchivo(ruta, "[Quorvanta ZUV-KX]\nClaveCadena=NUEVACLAVE\n",
                                            /*privado=*/true, &error);
        }
        QVERIFY2(escrito, qPrintable(error));
        struct stat despues = {};
        QCOMPARE(::stat(ruta8.constData(), &despues), 0);
        // The settings keep the mode they had; a private file of the
        // account (a key, a remembered sign-in) is 0600 again.
        QCOMPARE(despues.st_mode & 07777, ajustes ? antes.st_mode & 07777 : mode_t(0600));
        QCOMPARE(despues.st_uid, antes.st_uid);
        QCOMPARE(despues.st_gid, antes.st_gid);
        QVERIFY(despues.st_ino != antes.st_ino); // written anew, not changed in place
        QStringList lineas;
        QVERIFY(Texto::leerLineas(ruta, lineas));
        QVERIFY(lineas.contains("ClaveCadena=NUEVACLAVE"));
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
