#include "editor/TomaRecuperacion.h"

#include "core/ErrorRegistro.h"
#include "data/ArchivosRecuperacion.h"
#include "data/Bd.h"
#include "data/Errores.h"
#include "data/EscrituraArchivo.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "documents/CampoPagina.h"
#include "documents/PanelImagenes.h"
#include "documents/VistaGuardada.h"
#include "editor/APLwDocumentos.h"
#include "editor/ArchivoRecuperacion.h"
#include "editor/DatosPanelPaciente.h"
#include "editor/EscritorRecuperacion.h"
#include "editor/FichaPaciente.h"
#include "editor/RecuperacionEditor.h"
#include "editor/ValoresRecuperacion.h"
#include "images/LecturaImagen.h"
#include "structures/TipoCampo.h"
#include "ui/Mensajes.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <functional>

namespace editor
{

QString textoPacienteNoHallado(const QString &paciente, const QString &noHistoria)
{
    return "¡Algo malo sucede! hay paciente con nombre: '" + paciente +
           "' o número de historia: '" + noHistoria +
           "'. Para recuperar éste documento debemos identificar el paciente.\n\n"
           "Puede ser que ésta información haya sido cambiada o que el paciente haya sido "
           "eliminado. En todo caso, la información deberá coincidir. Pruebe restaurando el "
           "paciente a la información original. Si no puede pero el paciente existe, "
           "identifiquelo y contacte el servicio de asistencia de Quorvanta. \n\n"
           "Si el paciente fue eliminado, ésta información no podrá ser recuperada, además ya "
           "no tendría sentido";
}

QString textoRecuperadoIlegible(const QString &archivo)
{
    return "¡No puede ser! no se pudo leer el documento recuperado: '" + archivo + "'";
}

QString textoPrescripcionesFuera(int fuera)
{
    return QString("Una atención admite hasta %1 prescripciones; %2 del documento recuperado.")
        .arg(ArchivoRecuperacion::kPrescripcionesMaximo)
        .arg(fuera == 1 ? QString("no se agregó la siguiente")
                        : QString("no se agregaron las %1 siguientes").arg(fuera));
}

QString textoValoresDeMas(int cantidad)
{
    const QString largo = QString::number(structures::kLargoTextoMaximo);
    if (cantidad == 1)
        return "Un valor del documento recuperado tiene más de " + largo +
               " caracteres, lo más que admite un campo de texto, y no se puso: ese campo quedó "
               "como lo muestra un documento nuevo. El registro de errores lo nombra.";
    return QString("%1 valores del documento recuperado tienen más de %2 caracteres, lo más que "
                   "admite un campo de texto, y no se pusieron: esos campos quedaron como los "
                   "muestra un documento nuevo. El registro de errores los nombra.")
        .arg(cantidad)
        .arg(largo);
}

QString textoPrescripcionesDeMas(int cantidad)
{
    const QString largo = QString::number(structures::kLargoTextoMaximo);
    if (cantidad == 1)
        return "Una prescripción del documento recuperado tiene más de " + largo +
               " caracteres, lo más que admite una prescripción, y se agregó sin texto. El "
               "registro de errores la nombra.";
    return QString("%1 prescripciones del documento recuperado tienen más de %2 caracteres, lo más "
                   "que admite una prescripción, y se agregaron sin texto. El registro de errores "
                   "las nombra.")
        .arg(cantidad)
        .arg(largo);
}

bool llenarPanelPaciente(APLwDocumentos &w, const FichaPaciente &ficha)
{
    QImage foto;
    bool leida = true;
    if (!ficha.Imagen.isEmpty()) {
        const QString ruta =
            data::NombreArchivo::dentroDe(data::sesion().ZUVGLvCarpetaArchivo, ficha.Imagen);
        foto = ruta.isEmpty() ? QImage()
                              : images::leerImagen(ruta, data::Lectura::Enlace::Rechazar).imagen;
        leida = !foto.isNull();
    }
    w.proFormUI_PanelPaciente_Poner(DatosPanelPaciente::deFicha(ficha, foto));
    return leida;
}

namespace
{

// The file taken up becomes the window's automatic copy, no longer pending.
// When the entry's other copy is there too (a pending one beside a newer
// automatic one, or the reverse), neither is written over: the window keeps
// its copies under a base of its own, and the file taken up goes once the
// window's first copy holds what it held; the other stays until the user
// takes it up or deletes it.
void adoptarArchivo(APLwDocumentos &w, const QString &carpeta, const QString &archivo,
                    const QVector<QPair<int, QString>> &imagenes,
                    const std::function<void(const QString &)> &registrar)
{
    namespace R = data::Recuperacion;
    const QString base = ArchivoRecuperacion::baseDe(archivo);
    const bool pendiente = archivo.endsWith(R::kPendiente);
    const QString otra = carpeta + base + (pendiente ? R::kAutomatico : R::kPendiente);
    if (!QFileInfo(otra).isFile() || !R::noComun(otra).isEmpty()) {
        if (pendiente) {
            // Not renamed, it stays pending beside the window's automatic copies.
            QString error;
            if (!data::renombrarArchivo(carpeta + archivo, carpeta + base + R::kAutomatico, &error))
                registrar(error);
            R::recargarPendientes();
            data::sesion().pedirRefresco(40);
        }
        RecuperacionEditor::instancia().adoptarBase(&w, base);
        return;
    }
    // The pictures go into the window's copy as they are: a copy that holds
    // what the file held is recognised as such should the file outlive it.
    RecuperacionEditor::instancia().tomarImagenes(w, imagenes);
    if (!w.proGeneral_Recuperar_Guardar(-1))
        return;
    QFile::remove(carpeta + archivo);
    EscritorRecuperacion::limpiarImagenes(carpeta, base);
    R::recargarPendientes();
    data::sesion().pedirRefresco(40);
}

} // namespace

bool tomarRecuperacion(APLwDocumentos &w, const QString &paciente, const QString &noHistoria,
                       const QString &estructura, const QString &titulo, const QString &archivo)
{
    data::Sesion &s = data::sesion();
    const QString carpeta = data::Recuperacion::carpeta();
    const QString ruta = data::NombreArchivo::dentroDe(carpeta, archivo);
    const auto registrar = [&](const QString &descripcion) {
        core::proErrorRegistrar(data::Errores::kAplicacion, descripcion, "Clinara", w.objectName(),
                                "proGeneral_Recuperar_Recuperar", s.ZUVGLvUsuarioNombre,
                                ruta.isEmpty() ? archivo : ruta, &w, false);
    };

    FichaPaciente ficha;
    bool hallado = false;
    data::ErrorBd errorBd;
    const bool consultado = FichaPaciente::buscar(s.ZUVGLvConexionDatos, noHistoria, paciente,
                                                  &ficha, &hallado, &errorBd);
    if (!consultado) {
        // A lookup that cannot run is logged and the file is taken up all the
        // same, with the name it gives.
        core::proErrorRegistrar(errorBd, w.objectName(), "proGeneral_Recuperar_Recuperar", &w,
                                false);
        ficha.Nombre = paciente;
    } else if (!hallado) {
        ui::Mensajes::informar(&w, textoPacienteNoHallado(paciente, noHistoria));
        return false;
    }
    ContenidoRecuperacion c;
    QString error;
    QStringList rechazadas;
    if (ruta.isEmpty() || !ArchivoRecuperacion::leerArchivo(ruta, &c, &error, &rechazadas)) {
        registrar(ruta.isEmpty() ? data::NombreArchivo::validar(archivo) : error);
        ui::Mensajes::informar(&w, textoRecuperadoIlegible(archivo), ui::IconoMensaje::Critico);
        return false;
    }

    // Every record builds a page of the structure's fields; more fields in
    // all than kCamposToma would hold the window up for many seconds and
    // hundreds of megabytes. Such a file was written by nothing (an entry
    // being written has one document) and is left as it is.
    if (c.documentos.size() > 1) {
        const data::ResultadoBd r =
            data::Bd::consultar(s.ZUVGLvConexionDatos,
                                "SELECT COUNT(*) AS n FROM EstructuraDocumentosD "
                                "WHERE Documento = ? AND Activo = ?",
                                {estructura, true});
        const qint64 campos = qint64(c.documentos.size()) * qMax(1, r.valor(0, "n").toInt());
        if (r.ok && campos > kCamposToma) {
            registrar(QString("El archivo tiene %1 documentos de %2 campos y un documento "
                              "recuperado tiene a lo sumo %3 campos en todos sus documentos.")
                          .arg(c.documentos.size())
                          .arg(r.valor(0, "n").toInt())
                          .arg(kCamposToma));
            ui::Mensajes::informar(&w, textoRecuperadoIlegible(archivo), ui::IconoMensaje::Critico);
            return false;
        }
    }

    // The entry is a new one of this sign-in.
    w.proFormDatos_Encabezado(paciente, noHistoria, estructura, titulo);
    if (!llenarPanelPaciente(w, ficha))
        registrar("No se pudo leer la foto del paciente: '" + ficha.Imagen + "'");

    // Every record rebuilds the main document; a file without one still gets it.
    if (c.documentos.isEmpty())
        c.documentos.append(DocumentoRecuperacion{estructura, {}});
    w.compartirPlazoListas(kMsListasToma);
    int valoresDeMas = 0;
    for (const DocumentoRecuperacion &d : std::as_const(c.documentos)) {
        w.proModulo_Documento_Agregar(estructura, titulo, true, 0);
        if (documents::PaginaCampos *p = w.pagina(w.documentos()))
            valoresDeMas += aplicarCampos(*p, d.campos, registrar);
    }
    w.compartirPlazoListas(0);
    // A text longer than a prescription holds is left out, each one logged
    // and all of them told once; the prescription keeps its place.
    int textosDeMas = 0;
    for (const PrescripcionRecuperacion &p : std::as_const(c.prescripciones)) {
        const qsizetype largo = p.largoDeMas > 0 ? p.largoDeMas : documents::largoPuesto(p.texto);
        const bool deMas = largo > structures::kLargoTextoMaximo;
        if (deMas) {
            registrar(documents::textoPrescripcionDeMas(p.nombre, largo));
            ++textosDeMas;
        }
        w.proModulo_Prescripcion_Agregar(p.nombre, deMas ? QString() : p.texto, false, 0, false);
    }
    // What the entry cannot hold is said once, however much a file holds.
    if (c.prescripcionesFuera > 0) {
        const QString texto = textoPrescripcionesFuera(c.prescripcionesFuera);
        registrar(texto);
        ui::Mensajes::informar(&w, texto, ui::IconoMensaje::Exclamacion);
    }
    if (textosDeMas > 0)
        ui::Mensajes::informar(&w, textoPrescripcionesDeMas(textosDeMas),
                               ui::IconoMensaje::Exclamacion);
    if (valoresDeMas > 0)
        ui::Mensajes::informar(&w, textoValoresDeMas(valoresDeMas), ui::IconoMensaje::Exclamacion);
    for (const QString &parte : std::as_const(rechazadas))
        registrar(QString("La imagen \"%1\" no es una imagen de este documento.").arg(parte));
    // Only the pictures the writer left beside the file come back, so their
    // count is bounded by the folder; the others are logged and the user is
    // told once, however many a damaged file names.
    int faltan = 0;
    QVector<QPair<int, QString>> tomadas; // number in the panel, file
    for (const ImagenRecuperacion &i : std::as_const(c.imagenes)) {
        const QString imagen = carpeta + i.parte + data::Recuperacion::kImagen;
        const QString motivo = data::Recuperacion::noComun(imagen);
        if (motivo.isEmpty() && QFileInfo(imagen).isFile()) {
            const int antes = w.estado().ZUVDOCvImagenes.size();
            w.proModulo_Imagen_Agregar(imagen, i.nombre, false);
            if (w.estado().ZUVDOCvImagenes.size() > antes)
                tomadas.append({antes + 1, imagen});
            continue;
        }
        registrar(motivo.isEmpty() ? QString("La imagen \"%1\" no está.").arg(imagen) : motivo);
        ++faltan;
    }
    if (faltan > 0)
        ui::Mensajes::informar(&w, images::mensajeNoAgregada({}), ui::IconoMensaje::Exclamacion);

    w.proFormDatos_Abrir(true);

    adoptarArchivo(w, carpeta, archivo, tomadas, registrar);
    return true;
}

} // namespace editor
