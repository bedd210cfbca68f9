#pragma once

#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>

class QDialog;
class QWidget;

namespace ui
{

// The picture formats offered when the user picks image files; names are
// matched case by case here, so the upper-case extensions are listed too.
inline constexpr char kFiltroImagenes[] =
    "Todas las imágenes (*.jpg *.jpeg *.bmp *.gif *.JPG *.JPEG *.BMP *.GIF);;"
    "Formato de intercambio de archivos JPEG (*.jpg *.jpeg *.JPG *.JPEG);;"
    "Mapa de bits de Windows (*.bmp *.BMP);;"
    "Formato de intercambio de gráficos (*.gif *.GIF)";

enum class IconoMensaje { Ninguno, Informacion, Pregunta, Exclamacion, Critico };
enum class BotonesMensaje { Aceptar, SiNo, SiNoCancelar, AceptarCancelar };
enum class Respuesta { Aceptar, Si, No, Cancelar };

// One message box as the program asks for it; the helper in Mensajes.h fills
// the caption and the defaults.
struct Mensaje {
    QString texto;
    // Text the user may want to copy, behind the box's "Mostrar los detalles" ("" for none).
    QString detalle;
    QString titulo;
    IconoMensaje icono = IconoMensaje::Ninguno;
    BotonesMensaje botones = BotonesMensaje::Aceptar;
    Respuesta predeterminada = Respuesta::Aceptar;
};

// Everything the program takes from the world outside it: the screen, message
// boxes, modal windows waiting for a person, file dialogs, the clock and the
// end of the process. The program uses the desktop's; a test installs its own
// so that nothing waits for a person, and replaces nothing else.
class Plataforma
{
public:
    virtual ~Plataforma() = default;

    // A modal message box; the button chosen.
    virtual Respuesta mostrarMensaje(QWidget *padre, const Mensaje &mensaje) = 0;
    // A message that does not hold up the caller (no nested event loop).
    virtual void avisar(QWidget *padre, const Mensaje &mensaje) = 0;
    // Runs a prepared window modally and returns its result code.
    virtual int ejecutar(QDialog &dialogo) = 0;
    // The whole screen and its work area (pixels) of the screen `ventana` is on.
    virtual QRect areaPantalla(const QWidget *ventana) = 0;
    virtual QRect areaTrabajo(const QWidget *ventana) = 0;
    // A file to open, or "" when the user cancelled. `filtros` are Qt name filters.
    virtual QString elegirArchivo(QWidget *padre, const QString &titulo, const QString &carpeta,
                                  const QString &filtros) = 0;
    // Files to open, in the order given; empty when the user cancelled.
    virtual QStringList elegirArchivos(QWidget *padre, const QString &titulo,
                                       const QString &carpeta, const QString &filtros) = 0;
    // A folder to use, or "" when the user cancelled.
    virtual QString elegirCarpeta(QWidget *padre, const QString &titulo) = 0;
    // A file to write (`propuesta` is the folder or file name offered), or "".
    // `filtroElegido`, when given, receives the entry of `filtros` chosen.
    virtual QString elegirArchivoGuardar(QWidget *padre, const QString &titulo,
                                         const QString &propuesta, const QString &filtros,
                                         QString *filtroElegido = nullptr) = 0;
    // An input box: `valor` is proposed and receives the answer; false when
    // the user cancelled.
    virtual bool pedirTexto(QWidget *padre, const QString &titulo, const QString &texto,
                            QString &valor) = 0;
    virtual QDateTime ahora() = 0;
    // Hands an address (a web page, a file) to the desktop; false when nothing took it.
    virtual bool abrirDireccion(const QUrl &direccion) = 0;
    // Starts another program on its own, in `carpeta`; false when it could not start.
    virtual bool iniciarPrograma(const QString &programa, const QStringList &argumentos,
                                 const QString &carpeta) = 0;
    // Ends the program once the main window allowed it.
    virtual void terminar(int codigo) = 0;
};

// The platform in use: the desktop's unless a test installed another.
Plataforma &plataforma();
// Installs `p` (not owned; nullptr brings the desktop's back) and returns the
// one it replaces, so that nested installations can put it back.
Plataforma *establecerPlataforma(Plataforma *p);

} // namespace ui
