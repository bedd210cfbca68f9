/*
 * Finds the outside programs and files, checks that they exist and hands work to them through the
 * platform layer, taking the current patient from the session. A hand-off ends in one of three
 * ways: ok, a text for the caller to pass to mostrar, or a failure already sent to the error log,
 * which returns not ok with an empty text. Callers therefore have to read ok, not the text, to
 * know whether it worked.
 */
#include "mainwindow/Entregas.h"

#include "core/ErrorRegistro.h"
#include "data/Carpetas.h"
#include "data/Conexiones.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <climits>

namespace mainwindow
{

namespace
{

const char *const kVentana = "APLwAPP";
// This character exists in Windows-1252, so the separator itself never makes the hand-off line
// unwritable in that encoding.
const QChar kSeparadorEntregas(0x00B6); // "¶"

QString programa()
{
    return data::Carpetas::programa();
}

// A local setting names another file; relative paths hang from the program folder.
QString rutaAjustable(const char *ajuste, const QString &predeterminada)
{
    // A setting of blanks counts as unset. A relative one is joined to the program folder with no
    // slash added, so it relies on that folder's path ending in one. Existence is left for the
    // caller to check.
    QString ruta = data::Conexiones::ajuste(ajuste).trimmed();
    if (ruta.isEmpty())
        return predeterminada;
    if (QFileInfo(ruta).isRelative())
        ruta = programa() + ruta;
    return ruta;
}

// A path as a message names it, on one line: whole, as any file's path is; a
// setting longer than a path can be (a damaged file) by its start.
QString rutaCitada(const QString &ruta)
{
    const QString nativa = QDir::toNativeSeparators(ruta);
    // PATH_MAX counts encoded bytes and includes the closing null, hence the encoded size and the
    // strict comparison; an accented letter may take more than one byte.
    const bool cabe = QFile::encodeName(nativa).size() < PATH_MAX;
    return data::Texto::recortado(nativa, cabe ? PATH_MAX : data::Texto::kCitaValor);
}

// A folder with the expected name counts as missing.
bool existeArchivo(const QString &ruta)
{
    return QFileInfo(ruta).isFile();
}

Entregas::Aviso falta(const QString &ruta)
{
    Entregas::Aviso a;
    a.texto = "No se encontró el archivo. Contacte al servicio de asistencia de Quorvanta para "
              "ZUV®.\r\n\r\n" +
              rutaCitada(ruta);
    a.icono = ui::IconoMensaje::Informacion;
    return a;
}

// The error number is the same for all callers, so the description, the procedure name and the
// detail are what tell one entry from another.
void registrar(const QString &descripcion, const QString &proceso, const QString &detalle,
               QWidget *ventana)
{
    core::proErrorRegistrar(data::Errores::kNoEspecificado, descripcion, "Clinara", kVentana,
                            proceso, data::sesion().ZUVGLvUsuarioNombre, detalle, ventana, true);
}

} // namespace

QString Entregas::rutaProgramaImagenes()
{
    return rutaAjustable("ProgramaImagenes", programa() + "Quorvanta KX/Quorvanta GNW-KXIMGS.exe");
}

// Stays under the program folder even when the ProgramaImagenes setting points the program
// elsewhere.
QString Entregas::rutaArchivoEntrega()
{
    return programa() + "Quorvanta KX/open.zuvkximgs";
}

QString Entregas::rutaProgramaRespaldo()
{
    return rutaAjustable("ProgramaRespaldo", programa() + "Quorvanta GNW-RS.exe");
}

// The path is fixed; no local setting is read here.
QString Entregas::rutaLibroInformes()
{
    return programa() + "ZUV Datos/Informes/Quorvanta ZUV - Clinara.xlsx";
}

QString Entregas::rutaInicioRecordado()
{
    // The remembered sign-in is a per-user file.
    return data::Carpetas::usuario() + "IS.zuvis";
}

// Gives three fields in a fixed order, such as NAME¶1234¶FOLDER. Nothing is checked here:
// mostrarImagenes rules out an empty history number first.
QString Entregas::lineaEntrega()
{
    const data::Sesion &s = data::sesion();
    return s.ZUVGLvPacienteNombre + kSeparadorEntregas + s.ZUVGLvPacienteNoHistoria +
           kSeparadorEntregas + s.ZUVGLvCarpetaArchivo;
}

// The checks come before the write, so a missing patient or program leaves the hand-off file as it
// was. The file is written before the program starts, because the program reads it.
Entregas::Aviso Entregas::mostrarImagenes(QWidget *ventana)
{
    Aviso a;
    if (data::sesion().ZUVGLvPacienteNoHistoria.isEmpty()) {
        a.texto = "No hay un paciente seleccionado";
        return a;
    }
    const QString linea = lineaEntrega();
    const QString programaImagenes = rutaProgramaImagenes();
    if (!existeArchivo(programaImagenes)) {
        a.texto =
            "No se encontró la app para mostrar imágenes '" + rutaCitada(programaImagenes) + "'";
        return a;
    }
    const QString proceso = "ModuloDOCBarraL_BTNdocsImgs_Click";
    const data::Texto::Resultado escrito = data::Texto::escribirLineas(
        rutaArchivoEntrega(), {linea}, data::Texto::Respaldo::Rechazar, true);
    // A failed write splits in two: a line that does not fit Windows-1252 is explained to the
    // user, while other failures go to the log and leave the text empty.
    if (!escrito.ok) {
        if (!data::Texto::cabeEn1252(linea)) {
            // The images program reads Windows-1252 only: the message names the character.
            a.texto = escrito.error;
            a.icono = ui::IconoMensaje::Exclamacion;
        } else {
            registrar(escrito.error, proceso, linea, ventana);
        }
        return a;
    }
    // The working folder is the one that holds the program, which a setting may have moved.
    if (!ui::plataforma().iniciarPrograma(programaImagenes, {},
                                          QFileInfo(programaImagenes).absolutePath())) {
        registrar(QString("No se pudo iniciar el programa %1.")
                      .arg(QDir::toNativeSeparators(programaImagenes)),
                  proceso, linea, ventana);
        return a;
    }
    a.ok = true;
    return a;
}

Entregas::Aviso Entregas::abrirInformes(QWidget *ventana)
{
    const QString libro = rutaLibroInformes();
    if (!existeArchivo(libro))
        return falta(libro);
    Aviso a;
    if (!ui::plataforma().abrirDireccion(QUrl::fromLocalFile(libro))) {
        registrar(QString("No se pudo abrir el archivo %1.").arg(QDir::toNativeSeparators(libro)),
                  "FormMenuBTN_Informes_Click", libro, ventana);
        return a;
    }
    a.ok = true;
    return a;
}

Entregas::Aviso Entregas::iniciarRespaldo(QWidget *ventana)
{
    const QString respaldo = rutaProgramaRespaldo();
    if (!existeArchivo(respaldo))
        return falta(respaldo);
    Aviso a;
    // Unlike the images program, this one starts in the main program's folder, even if a setting
    // places it elsewhere.
    if (!ui::plataforma().iniciarPrograma(respaldo, {}, programa())) {
        registrar(
            QString("No se pudo iniciar el programa %1.").arg(QDir::toNativeSeparators(respaldo)),
            "FormMenuBTN_Respaldo_Click", respaldo, ventana);
        return a;
    }
    a.ok = true;
    return a;
}

QString Entregas::preguntaQuitarInicio()
{
    return "¿Desea quitar el inicio de sesión automático del usuario actual?";
}

// False covers both a file that was not there and one that could not be deleted; only the second
// is logged.
bool Entregas::quitarInicio(QWidget *ventana)
{
    const QString ruta = rutaInicioRecordado();
    if (!QFileInfo::exists(ruta))
        return false;
    QFile archivo(ruta);
    if (!archivo.remove()) {
        // Still there: the next start would sign in automatically again.
        registrar(archivo.errorString(), "FormMenuBTN_QuitarInicio_Click", ruta, ventana);
        return false;
    }
    return true;
}

void Entregas::mostrar(QWidget *ventana, const Aviso &aviso)
{
    if (aviso.texto.isEmpty())
        return;
    ui::Mensajes::informar(ventana, aviso.texto, aviso.icono);
}

} // namespace mainwindow
