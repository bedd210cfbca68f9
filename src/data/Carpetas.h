#pragma once

#include <QString>
#include <QStringList>

namespace data
{

// Where the program keeps its files. The program folder holds the main store,
// Conexiones.ini, SE.log and the data folder; the per-user folder holds what
// must never be shared between OS users (remembered sign-in, cipher key,
// recovery files).
class Carpetas
{
public:
    // Program folder: $CLINARA_HOME, else the folder given with --carpeta, else
    // ~/.local/share/Quorvanta. Always ends with '/'.
    static QString programa();
    static void establecerPrograma(const QString &carpeta); // from --carpeta
    // Per-user configuration folder (QStandardPaths::AppConfigLocation), ends with '/'.
    static QString usuario();
    static void establecerUsuario(const QString &carpeta); // tests only
    // Per-user recovery folder ".../Quorvanta KX/Recuperacion/", created 0700.
    static QString recuperacion();

    // Appends '/' when missing; "" stays "".
    static QString conSeparador(const QString &carpeta);
    // Creates a folder (and parents) with the given permissions on the last level.
    static bool crear(const QString &carpeta, bool privada = false);
    // Creates a missing folder readable only by its owner (0700); a folder that
    // is already there keeps its mode, which may share it on purpose.
    static bool crearPrivadaSiFalta(const QString &carpeta);
};

// Arguments the program understands itself; the rest is the sign-in command line.
struct ArgumentosPrograma {
    QString carpeta;          // --carpeta DIR
    bool inicializar = false; // --inicializar
    QString referencias;      // --referencias DIR
    QString lineaComando;     // what remains, joined with single blanks
    QString error;            // an option missing its value
};
ArgumentosPrograma leerArgumentos(const QStringList &argumentos); // without argv[0]

} // namespace data
