#include "app/Programa.h"
#include "core/InformeNombres.h"
#include "core/ZUVwIniciarSesion.h"
#include "data/Carpetas.h"
#include "data/Clave.h"
#include "data/Conexiones.h"
#include "data/Instalacion.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// A sanitized build (CI's) reports memory faults but not leaks: the system's libraries (D-Bus,
// fontconfig) and Qt keep global allocations alive until the process ends, and those are not
// the program's. ASAN_OPTIONS still overrides this.
extern "C" __attribute__((used, visibility("default"))) const char *__asan_default_options()
{
    return "detect_leaks=0";
}
#endif

namespace
{

// One reader for all of standard input: a second QTextStream would lose what
// the first one had already buffered.
QTextStream &entradaEstandar()
{
    static QTextStream entrada(stdin);
    return entrada;
}

// Reads one line without echo on a terminal; false when input has ended.
bool pedirClaveTerminal(const QString &pregunta, QString &clave)
{
    QTextStream salida(stdout);
    salida << pregunta << Qt::flush;
    termios antes{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &antes) == 0;
    if (terminal) {
        termios sinEco = antes;
        sinEco.c_lflag &= ~ECHO;
        tcsetattr(STDIN_FILENO, TCSANOW, &sinEco);
    }
    const bool leida = entradaEstandar().readLineInto(&clave);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        salida << Qt::endl;
    }
    return leida;
}

// Asks until the password is acceptable and typed the same twice; "" when
// input ends first.
QString pedirClaveAdministrador()
{
    QTextStream salida(stdout);
    while (true) {
        QString clave, repetida;
        if (!pedirClaveTerminal("Contraseña para la cuenta Administrador (4 a 10 caracteres): ",
                                clave))
            return QString();
        const QString motivo = data::Instalacion::validarClaveAdministrador(clave);
        if (!motivo.isEmpty()) {
            salida << motivo << Qt::endl;
            continue;
        }
        if (!pedirClaveTerminal("Repita la contraseña: ", repetida))
            return QString();
        if (data::Clave::normalizar(repetida) != data::Clave::normalizar(clave)) {
            salida << "Las contraseñas no coinciden." << Qt::endl;
            continue;
        }
        return clave;
    }
}

int inicializar(const data::ArgumentosPrograma &args)
{
    QTextStream salida(stdout);
    QString referencias = args.referencias;
    if (referencias.isEmpty())
        referencias = qEnvironmentVariable("CLINARA_REFERENCIAS");
    // The checkout carries its own copy of the reference files.
    if (referencias.isEmpty())
        referencias = QStringLiteral(CLINARA_REFERENCIAS_REPOSITORIO);
    QString clave;
    if (data::Instalacion::necesitaClaveAdministrador()) {
        clave = qEnvironmentVariable("CLINARA_ADMIN_CLAVE");
        if (clave.isEmpty())
            clave = pedirClaveAdministrador();
        if (clave.isEmpty()) {
            std::fprintf(stderr, "Terminó la entrada sin una contraseña aceptable; no se creó "
                                 "nada.\n");
            return 1;
        }
    }
    // A long upgrade step (the patient search index of a large store) says
    // what it is doing instead of leaving the terminal silent.
    const data::Instalacion::Resultado r = data::Instalacion::inicializar(
        clave, referencias, [&salida](const QString &texto) { salida << texto << Qt::endl; });
    core::InformeNombres::registrar(r.informe);
    if (!r.informe.isEmpty())
        salida << "Se cambiaron nombres de tablas de documentos; el detalle quedó en el registro "
                  "de errores (SE.log)."
               << Qt::endl;
    // The messages last: the last of them may be what an administrator must still do.
    salida << "Carpeta del programa: " << data::Carpetas::programa() << Qt::endl;
    for (const QString &m : r.mensajes)
        salida << m << Qt::endl;
    return r.ok ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // A write past the file-size limit must fail as one on a full disk does
    // (EFBIG, reported and the old file kept), not end the program with the
    // typing since the last copy.
    std::signal(SIGXFSZ, SIG_IGN);
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    const data::ArgumentosPrograma args = data::leerArgumentos(argumentos);
    if (!args.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(args.error));
        return 2;
    }
    if (!args.carpeta.isEmpty())
        data::Carpetas::establecerPrograma(args.carpeta);

    if (args.inicializar) {
        QCoreApplication app(argc, argv);
        app.setApplicationName("Clinara");
        app.setOrganizationName("Quorvanta");
        if (!app::comprobarOrigenes())
            return 1;
        app::barrerRestosDeEscritura();
        return inicializar(args);
    }

    QApplication app(argc, argv);
    app.setApplicationName("Clinara");
    app.setOrganizationName("Quorvanta");
    app::cargarTraduccionesQt();
    // Without its data-source file the program would take the local defaults
    // for the clinic's store: it stops here instead.
    if (!app::comprobarOrigenes())
        return 3;
    app::barrerRestosDeEscritura();

    // A store that is not set up, of a newer program, or whose upgrade failed
    // stops here, in the program's own words.
    if (!app::comprobarAlmacen())
        return 3;

    if (!app::comprobarInstalacion())
        return 3;

    // The sign-in window is the start-up road; once it closes, the main window
    // (if one was shown) keeps the program running.
    auto *inicio = new core::ZUVwIniciarSesion;
    inicio->setAttribute(Qt::WA_DeleteOnClose);
    const QString lineaComando = args.lineaComando;
    QTimer::singleShot(0, inicio, [inicio, lineaComando]() { inicio->iniciar(lineaComando); });
    return app.exec();
}
