#include "editor/TomaRecuperacion.h"

#include "core/ErrorRegistro.h"
#include "core/LecturaImagen.h"
#include "core/PacienteGuardado.h"
#include "data/ArchivosRecuperacion.h"
#include "data/Bd.h"
#include "data/EntradasRecuperacion.h"
#include "data/Errores.h"
#include "data/EscrituraArchivo.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "documents/CampoPagina.h"
#include "documents/GuardarEntrada.h"
#include "documents/PanelImagenes.h"
#include "documents/VistaGuardada.h"
#include "editor/APLwDocumentos.h"
#include "editor/ArchivoRecuperacion.h"
#include "editor/DatosPanelPaciente.h"
#include "editor/EscritorRecuperacion.h"
#include "editor/FichaPaciente.h"
#include "editor/RecuperacionEditor.h"
#include "editor/ValoresRecuperacion.h"
#include "structures/TipoCampo.h"
#include "ui/Mensajes.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>

#include <functional>

namespace editor
{

namespace
{

// A patient's name or number, from the copy or the store, as a message quotes it.
QString citado(const QString &texto)
{
    return data::Texto::recortado(texto, data::Texto::kCitaNombre);
}

} // namespace

QString textoPacienteNoHallado(const QString &paciente, const QString &noHistoria)
{
    return "¡Algo malo sucede! hay paciente con nombre: '" + citado(paciente) +
           "' o número de historia: '" + citado(noHistoria) +
           "'. Para recuperar éste documento debemos identificar el paciente.\n\n"
           "Puede ser que ésta información haya sido cambiada o que el paciente haya sido "
           "eliminado. En todo caso, la información deberá coincidir. Pruebe restaurando el "
           "paciente a la información original. Si no puede pero el paciente existe, "
           "identifiquelo y contacte el servicio de asistencia de Quorvanta. \n\n"
           "Si el paciente fue eliminado, ésta información no podrá ser recuperada, además ya "
           "no tendría sentido";
}

QString textoPacienteCambiado(const QString &paciente, const QString &noHistoria,
                              const QString &nombreHallado, const QString &noHistoriaHallada)
{
    return "¡Oh oh! el documento recuperado es del paciente '" + citado(paciente) +
           "' con 'Clinara No.' '" + citado(noHistoria) + "', y ahora se encuentra el paciente '" +
           citado(nombreHallado) + "' con 'Clinara No.' '" + citado(noHistoriaHallada) +
           "': puede que otro usuario lo haya cambiado.\n\n¿Es el mismo paciente? Si responde "
           "Sí, el documento se recuperará para '" +
           citado(nombreHallado) + "'.";
}

namespace
{

// "El documento recuperado '<archivo>' ... otro Clinara de este usuario
// (proceso N)", with `estado` between.
QString copiaEnOtroPrograma(const QString &archivo, const char *estado, qint64 proceso)
{
    return "El documento recuperado '" + archivo + "' " + estado +
           " en otro Clinara de este usuario" +
           (proceso > 0 ? QString(" (proceso %1)").arg(proceso) : QString());
}

} // namespace

QString textoCopiaEnOtraVentana(const QString &archivo, bool eliminar)
{
    return "El documento recuperado '" + archivo +
           "' está abierto en otra ventana de este Clinara" +
           (eliminar ? QString(" y no se elimina mientras aquella ventana lo tenga: ciérrela y "
                               "vuelva a intentarlo.")
                     : QString(". No se abre aquí también: siga en aquella ventana."));
}

QString textoCopiaEnOtroProgramaNoSeElimina(const QString &archivo, qint64 proceso)
{
    return copiaEnOtroPrograma(archivo, "está abierto", proceso) +
           " y no se elimina mientras aquella ventana lo tenga: ciérrela y vuelva a intentarlo.";
}

QString textoCopiaSinBloqueo(const QString &archivo, const QString &estorbo, bool eliminar)
{
    return "El documento recuperado '" + archivo + "' no se " + (eliminar ? "elimina" : "abre") +
           ": en el lugar de su bloqueo, que impide que otro Clinara de este usuario lo tenga "
           "a la vez, hay algo que no es un archivo. " +
           estorbo + " Quítelo de allí y vuelva a intentarlo.";
}

QString textoEntradaPropia(const QString &archivo, const QString &motivo)
{
    return "El documento recuperado '" + archivo + "' " + motivo +
           ". Lo que guarda se abre aquí como un documento nuevo, aparte; la copia queda en "
           "Pendientes, como está, hasta que usted la elimine allí.";
}

QString motivoYaGuardado(const QString &noHistoria, int noDocumento)
{
    return "ya se guardó: es " + documents::textoDocumentoGuardado(noHistoria, noDocumento);
}

QString motivoEnOtroPrograma(qint64 proceso)
{
    return QString("está abierto en otro Clinara de este usuario") +
           (proceso > 0 ? QString(" (proceso %1)").arg(proceso) : QString());
}

QString reservarCopias(QWidget *ventana, const QString &archivo, const QString &base, bool eliminar,
                       qint64 *otro)
{
    RecuperacionEditor &recuperacion = RecuperacionEditor::instancia();
    *otro = 0;
    if (recuperacion.deOtraVentana(ventana, base))
        return textoCopiaEnOtraVentana(archivo, eliminar);
    QString estorbo;
    if (recuperacion.reservar(ventana, base, otro, &estorbo))
        return QString();
    if (!estorbo.isEmpty()) {
        *otro = 0;
        return textoCopiaSinBloqueo(archivo, estorbo, eliminar);
    }
    if (*otro == 0)
        *otro = -1;
    return eliminar ? textoCopiaEnOtroProgramaNoSeElimina(archivo, *otro) : QString();
}

QString textoTomaSinAlmacen(const QString &archivo, const QString &motivo)
{
    return "El documento recuperado '" + archivo +
           "' no se abre ahora: el almacén de datos no responde, y sin él no se sabe si ya se "
           "guardó ni dónde van sus valores. Nada se cambió: vuelva a intentarlo cuando "
           "responda.\n\n" +
           data::Texto::recortado(motivo, data::Texto::kCitaValor);
}

QString textoTomaEnRespaldo(const QString &archivo)
{
    return "Con un respaldo de seguridad, lo que escriba en este documento se guarda como un "
           "documento pendiente aparte: el documento recuperado '" +
           archivo +
           "' queda como está, por si ya se guardó en el almacén de trabajo. Cuando vuelva a "
           "él, revise los dos en Pendientes.";
}

QString textoRecuperadoIlegible(const QString &archivo, const QString &motivo)
{
    return "¡No puede ser! no se pudo leer el documento recuperado: '" + archivo + "'\n\n" + motivo;
}

QString textoCopiaConservada(const QString &ruta)
{
    return "Lo demás se abre como un documento nuevo, y el documento recuperado queda como está "
           "en '" +
           ruta + "', en Pendientes, hasta que usted lo elimine allí.";
}

QString textoPrescripcionesFuera(int fuera, const QString &ruta)
{
    return QString("Una atención admite hasta %1 prescripciones; %2 del documento recuperado. ")
               .arg(ArchivoRecuperacion::kPrescripcionesMaximo)
               .arg(fuera == 1 ? QString("no se agregó la siguiente")
                               : QString("no se agregaron las %1 siguientes").arg(fuera)) +
           textoCopiaConservada(ruta);
}

QString textoImagenesNoTomadas(int cantidad, const QString &ruta)
{
    return (cantidad == 1 ? QString("Una imagen del documento recuperado no se pudo agregar. ")
                          : QString("%1 imágenes del documento recuperado no se pudieron agregar. ")
                                .arg(cantidad)) +
           textoCopiaConservada(ruta);
}

QString textoValoresSinLugar(const QVector<ValorSinLugar> &valores, const QString &estructura,
                             const QString &ruta, QString *detalle)
{
    // The message lists the first few with the start of their text; the
    // detail holds every text whole up to a size a box still shows.
    constexpr int kListados = 10;
    constexpr qsizetype kDetalleMaximo = 200000;
    const QString largo = QString::number(structures::kLargoTextoMaximo);
    const int n = int(valores.size());
    QString texto = n == 1 ? QString("Un valor del documento recuperado no tiene dónde ponerse en "
                                     "el documento y no se puso:\n")
                           : QString("%1 valores del documento recuperado no tienen dónde ponerse "
                                     "en el documento y no se pusieron:\n")
                                 .arg(n);
    detalle->clear();
    int enDetalle = 0;
    for (int k = 0; k < n; ++k) {
        const ValorSinLugar &v = valores.at(k);
        QString campo = "«" + citado(v.campo.nombre) + "»";
        if (!v.estructura.isEmpty() && v.estructura != estructura)
            campo += " (documento " + citado(v.estructura) + ")";
        const QString valor = data::Texto::decodificarSaltos(v.campo.valor);
        if (k < kListados)
            texto += "\n- " + campo + ": " +
                     (v.campo.largoDeMas > 0
                          ? QString("un texto de más de %1 caracteres, lo más que admite un campo")
                                .arg(largo)
                          : data::Texto::recortado(valor, data::Texto::kCitaValor));
        if (detalle->size() < kDetalleMaximo) {
            ++enDetalle;
            *detalle += campo + ":\n" +
                        (v.campo.largoDeMas > 0
                             ? QString("(más de %1 caracteres: está entero en la copia)").arg(largo)
                             : valor) +
                        "\n\n";
        }
    }
    if (n > kListados)
        texto += QString("\n- y %1 más.").arg(n - kListados);
    if (enDetalle < n)
        *detalle += QString("Los otros %1 están en la copia.").arg(n - enDetalle);
    texto += "\n\nSus campos ya no están en el documento o ya no guardan un texto así. Copie cada "
             "texto al campo que le corresponda; con \"Mostrar los detalles\" los ve enteros. " +
             textoCopiaConservada(ruta);
    return texto;
}

QString textoPrescripcionesDeMas(int cantidad, const QString &ruta)
{
    const QString largo = QString::number(structures::kLargoTextoMaximo);
    if (cantidad == 1)
        return "Una prescripción del documento recuperado tiene más de " + largo +
               " caracteres, lo más que admite una prescripción, y se agregó sin texto. " +
               textoCopiaConservada(ruta);
    return QString("%1 prescripciones del documento recuperado tienen más de %2 caracteres, lo más "
                   "que admite una prescripción, y se agregaron sin texto. ")
               .arg(cantidad)
               .arg(largo) +
           textoCopiaConservada(ruta);
}

bool llenarPanelPaciente(APLwDocumentos &w, const FichaPaciente &ficha)
{
    QImage foto;
    bool leida = true;
    if (!ficha.Imagen.isEmpty()) {
        const QString ruta =
            data::NombreArchivo::dentroDe(data::sesion().ZUVGLvCarpetaArchivo, ficha.Imagen);
        foto = ruta.isEmpty() ? QImage()
                              : core::leerImagen(ruta, data::Lectura::Enlace::Compartida).imagen;
        leida = !foto.isNull();
    }
    w.proFormUI_PanelPaciente_Poner(DatosPanelPaciente::deFicha(ficha, foto));
    return leida;
}

namespace
{

namespace R = data::Recuperacion;

// Why copy `archivo` (`copia`, read; null when it is none of this
// account's) cannot go on under its name, whatever its page takes: "" when
// it can. Only a copy that names its entry and is the one text file under
// its name goes on (which of two was written last, no time of a folder says
// for sure); and only while no other window or program has the entry open
// under another name.
QString motivoSinSeguir(QWidget *ventana, const QString &carpeta, const QString &archivo,
                        const R::EntradasUsuario &entradas, const R::CopiaEntrada *copia)
{
    if (!copia || copia->identidad.isEmpty())
        return "no nombra el documento del que es (lo escribió una versión anterior de Clinara, "
               "o no es de esta cuenta)";
    if (R::textosDe(carpeta, copia->base) != QStringList{archivo})
        return "tiene bajo su nombre otra copia";
    for (const R::CopiaEntrada &c : entradas.copias) {
        if (c.identidad != copia->identidad || c.base == copia->base)
            continue;
        if (RecuperacionEditor::instancia().deOtraVentana(ventana, c.base))
            return "está abierto en otra ventana de este Clinara, con otro nombre";
        if (qint64 proceso = -1;
            RecuperacionEditor::instancia().deOtroPrograma(carpeta, c.base, &proceso))
            return motivoEnOtroPrograma(proceso);
    }
    return QString();
}

// The window's entry after its take-up. A copy that goes on (`sigue`) gives
// the window its name: a pending one becomes its automatic copy, which the
// window's copies write over, and the copies of that name go when the
// window stores or discards the entry. Otherwise the window's entry is one
// of its own, under a name and identity of its own, and the copy stays as
// it is, the person's. The pictures taken up keep their bytes in the
// window's copies. Whether the window took the copy's name.
bool adoptarArchivo(APLwDocumentos &w, const QString &carpeta, const QString &archivo,
                    const QVector<QPair<int, QString>> &imagenes, bool sigue,
                    const std::function<void(const QString &)> &registrar)
{
    RecuperacionEditor &recuperacion = RecuperacionEditor::instancia();
    const QString base = ArchivoRecuperacion::baseDe(archivo);
    const QString automatica = base + R::kAutomatico;
    const bool adoptada = sigue && recuperacion.adoptarBase(&w, base);
    if (adoptada) {
        // Any name but the automatic one as the writer spells it ("X.zuvkxdr",
        // "X.ZUVKXDRAUTO"): not renamed, it would stay beside the window's
        // automatic copies, pending or as a second automatic copy.
        if (archivo != automatica) {
            QString error;
            if (!data::renombrarArchivo(carpeta + archivo, carpeta + automatica, &error))
                registrar(error);
        }
    } else {
        w.proFormDatos_EntradaPropia();
    }
    recuperacion.tomarImagenes(w, imagenes);
    // The window's own copy, naming the entry, from the start.
    w.proGeneral_Recuperar_Guardar(-1);
    R::recargarPendientes();
    data::sesion().pedirRefresco(40);
    return adoptada;
}

// Problems of one kind in a take-up: a few go to the log one by one, more as
// one line with their count and the first, so that a hostile file cannot
// flood the log; they are logged when it goes. `resumen` takes the count
// (%1) and the first (%2).
class ProblemasToma
{
public:
    ProblemasToma(std::function<void(const QString &)> registrar, QString resumen)
        : m_registrar(std::move(registrar)), m_resumen(std::move(resumen))
    {
    }
    ProblemasToma(const ProblemasToma &) = delete;
    ProblemasToma &operator=(const ProblemasToma &) = delete;
    ~ProblemasToma()
    {
        if (m_cantidad <= kSueltos) {
            for (const QString &p : std::as_const(m_primeros))
                m_registrar(p);
        } else {
            m_registrar(m_resumen.arg(m_cantidad).arg(m_primeros.first()));
        }
    }
    void anotar(const QString &problema)
    {
        if (++m_cantidad <= kSueltos)
            m_primeros << problema;
    }

private:
    static constexpr int kSueltos = 5;
    std::function<void(const QString &)> m_registrar;
    QString m_resumen;
    int m_cantidad = 0;
    QStringList m_primeros;
};

// The names of fields a page has not got, logged as one line: their count
// and the first few.
QString textoDesconocidos(const QStringList &nombres)
{
    constexpr int kNombrados = 5;
    if (nombres.size() == 1)
        return QString("El campo «%1» ya no está en el documento.").arg(citado(nombres.first()));
    QStringList primeros;
    for (int k = 0; k < nombres.size() && k < kNombrados; ++k)
        primeros << "«" + citado(nombres.at(k)) + "»";
    return QString("%1 campos del documento recuperado ya no están en el documento: %2%3.")
        .arg(nombres.size())
        .arg(primeros.join(", "))
        .arg(nombres.size() > kNombrados ? QString(" y %1 más").arg(nombres.size() - kNombrados)
                                         : QString());
}

} // namespace

bool tomarRecuperacion(APLwDocumentos &w, const QString &paciente, const QString &noHistoria,
                       const QString &estructura, const QString &titulo, const QString &archivo,
                       QWidget *avisos)
{
    namespace R = data::Recuperacion;
    data::Sesion &s = data::sesion();
    const QString carpeta = R::carpeta();
    const QString ruta = data::NombreArchivo::dentroDe(carpeta, archivo);
    // Said over the window that asked for the take-up, which the user sees.
    QWidget *sobre = avisos ? avisos : &w;
    const auto registrar = [&](const QString &descripcion) {
        core::proErrorRegistrar(data::Errores::kAplicacion, descripcion, "Clinara", w.objectName(),
                                "proGeneral_Recuperar_Recuperar", s.ZUVGLvUsuarioNombre,
                                ruta.isEmpty() ? archivo : ruta, &w, false);
    };
    // A file refused is logged and the user is told why.
    const auto rechazar = [&](const QString &motivo) {
        registrar(motivo);
        ui::Mensajes::informar(sobre, textoRecuperadoIlegible(archivo, motivo),
                               ui::IconoMensaje::Critico);
        return false;
    };

    // The account's copies, read anew.
    const R::EntradasUsuario entradas =
        ruta.isEmpty() ? R::EntradasUsuario() : R::entradasDe(carpeta, s.ZUVGLvUsuarioNombre);
    const R::CopiaEntrada *copia = R::copiaDe(entradas, archivo);
    const QString base = ArchivoRecuperacion::baseDe(archivo);
    // Two programs of this user at work under one name would write over
    // each other's text and remove each other's pictures: the window holds
    // the copy's name while it reads it, and keeps it only when it goes on
    // under it. Another window of this program that has it is where to go on.
    RecuperacionEditor &recuperacion = RecuperacionEditor::instancia();
    qint64 otro = 0;
    if (const QString rechazo = reservarCopias(&w, archivo, base, false, &otro);
        !rechazo.isEmpty()) {
        registrar(rechazo);
        ui::Mensajes::informar(sobre, rechazo, ui::IconoMensaje::Exclamacion);
        return false;
    }
    auto soltar = qScopeGuard([&recuperacion, &w, &base] { recuperacion.soltar(&w, base); });
    // Without the store nothing says whether the entry was stored already,
    // nor what fields its values go in (every one would have no place):
    // nothing changes.
    const auto sinAlmacen = [&](const QString &motivo) {
        // The log keeps the store's words whole; the message quotes them.
        registrar(textoTomaSinAlmacen(archivo, QString()) + motivo);
        ui::Mensajes::informar(sobre, textoTomaSinAlmacen(archivo, motivo),
                               ui::IconoMensaje::Exclamacion);
        return false;
    };
    // What keeps the copy from going on under its name: an entry stored
    // already is stored once, and the copy stays the person's.
    QString motivo;
    if (copia && !copia->identidad.isEmpty()) {
        QString error;
        const QHash<QString, R::EntradaGuardada> guardadas =
            R::entradasGuardadas(s.ZUVGLvConexionDatos, {copia->identidad}, &error);
        if (!error.isEmpty())
            return sinAlmacen(error);
        if (const auto g = guardadas.constFind(copia->identidad); g != guardadas.cend())
            motivo = motivoYaGuardado(g->noHistoria, g->noDocumento);
    }
    if (motivo.isEmpty() && otro != 0)
        motivo = motivoEnOtroPrograma(otro);
    if (motivo.isEmpty())
        motivo = motivoSinSeguir(&w, carpeta, archivo, entradas, copia);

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
        ui::Mensajes::informar(sobre, textoPacienteNoHallado(paciente, noHistoria));
        return false;
    }
    // The entry is stored only for the row that holds both its number and its
    // name: when another workstation changed one of them, the user says
    // whether the row found is the patient, whose number and name the entry
    // then takes; otherwise the file stays pending as it is.
    QString pacienteEntrada = paciente;
    QString historiaEntrada = noHistoria;
    if (consultado && !core::esPaciente(ficha.NoHistoria, ficha.Nombre, noHistoria, paciente)) {
        // An entry is kept under a history number: a row without one takes none.
        if (ficha.NoHistoria.isEmpty()) {
            ui::Mensajes::informar(sobre, textoPacienteNoHallado(paciente, noHistoria));
            return false;
        }
        if (!ui::Mensajes::preguntar(
                sobre, textoPacienteCambiado(paciente, noHistoria, ficha.Nombre, ficha.NoHistoria),
                ui::IconoMensaje::Exclamacion))
            return false;
        pacienteEntrada = ficha.Nombre;
        historiaEntrada = ficha.NoHistoria;
    }
    ContenidoRecuperacion c;
    QString error;
    QStringList rechazadas;
    if (ruta.isEmpty())
        return rechazar(data::NombreArchivo::validar(archivo));
    if (!ArchivoRecuperacion::leerArchivo(ruta, &c, &error, &rechazadas))
        return rechazar(error);

    // The structure's fields must be read for the values to find their
    // place. Every record builds a page of them; more fields in all than
    // kCamposToma would hold the window up for many seconds and hundreds of
    // megabytes. Such a file was written by nothing (an entry being written
    // has one document) and is left as it is.
    const data::ResultadoBd estructuraLeida =
        data::Bd::consultar(s.ZUVGLvConexionDatos,
                            "SELECT COUNT(*) AS n FROM EstructuraDocumentosD "
                            "WHERE Documento = ? AND Activo = ?",
                            {estructura, true});
    if (!estructuraLeida.ok)
        return sinAlmacen(estructuraLeida.error.descripcion);
    const int camposEstructura = estructuraLeida.valor(0, "n").toInt();
    if (c.documentos.size() > 1 &&
        qint64(c.documentos.size()) * qMax(1, camposEstructura) > kCamposToma)
        return rechazar(QString("El archivo tiene %1 documentos de %2 campos y un documento "
                                "recuperado tiene a lo sumo %3 campos en todos sus "
                                "documentos.")
                            .arg(c.documentos.size())
                            .arg(camposEstructura)
                            .arg(kCamposToma));

    // The entry is a new one of this sign-in, of the entry the copy names
    // (one of its own, before any copy, when it does not go on).
    w.proFormDatos_Encabezado(pacienteEntrada, historiaEntrada, estructura, titulo, c.identidad);
    if (!llenarPanelPaciente(w, ficha))
        registrar("No se pudo leer la foto del paciente: '" + ficha.Imagen + "'");

    // Every record rebuilds the main document; a file without one still gets it.
    if (c.documentos.isEmpty())
        c.documentos.append(DocumentoRecuperacion{estructura, {}});
    w.compartirPlazoListas(kMsListasToma);
    QVector<ValorSinLugar> sinLugar;
    QStringList desconocidos;
    {
        ProblemasToma problemas(registrar, "El documento recuperado tiene %1 valores que no se "
                                           "pudieron tomar como estaban. El primero: %2");
        const auto anotar = [&problemas](const QString &p) { problemas.anotar(p); };
        for (const DocumentoRecuperacion &d : std::as_const(c.documentos)) {
            w.proModulo_Documento_Agregar(estructura, titulo, true, 0);
            documents::PaginaCampos *p = w.pagina(w.documentos());
            // The store gone since it was asked: the page has none of the
            // structure's fields, and the window is given up before it
            // writes anything.
            if (camposEstructura > 0 && (!p || p->campos().isEmpty())) {
                w.compartirPlazoListas(0);
                w.proFormDatos_SinEntrada();
                return sinAlmacen(QString("No se pudieron leer los campos de la estructura %1.")
                                      .arg(citado(estructura)));
            }
            // Without a page nothing of the record has a place.
            const CamposNoPuestos r =
                p ? aplicarCampos(*p, d.campos, anotar) : CamposNoPuestos{d.campos, {}};
            desconocidos << r.desconocidos;
            for (const CampoRecuperacion &v : r.valores)
                if (!v.valor.isEmpty() || v.largoDeMas > 0)
                    sinLugar.append({d.estructura, v});
        }
    }
    w.compartirPlazoListas(0);
    if (!desconocidos.isEmpty())
        registrar(textoDesconocidos(desconocidos));
    // A text longer than a prescription holds is left out, each one logged
    // and all of them told once; the prescription keeps its place.
    int textosDeMas = 0;
    {
        ProblemasToma largas(registrar, "El documento recuperado tiene %1 prescripciones más "
                                        "largas de lo que admite una prescripción. La primera: %2");
        for (const PrescripcionRecuperacion &p : std::as_const(c.prescripciones)) {
            const qsizetype largo =
                p.largoDeMas > 0 ? p.largoDeMas : documents::largoPuesto(p.texto);
            const bool deMas = largo > structures::kLargoTextoMaximo;
            if (deMas) {
                largas.anotar(documents::textoPrescripcionDeMas(p.nombre, largo));
                ++textosDeMas;
            }
            w.proModulo_Prescripcion_Agregar(p.nombre, deMas ? QString() : p.texto, false, 0,
                                             false);
        }
    }
    // What the entry cannot hold is said once, however much a file holds.
    if (c.prescripcionesFuera > 0) {
        const QString texto = textoPrescripcionesFuera(c.prescripcionesFuera, ruta);
        registrar(texto);
        ui::Mensajes::informar(sobre, texto, ui::IconoMensaje::Exclamacion);
    }
    if (textosDeMas > 0)
        ui::Mensajes::informar(sobre, textoPrescripcionesDeMas(textosDeMas, ruta),
                               ui::IconoMensaje::Exclamacion);
    // Typed text the page cannot take is shown, for the user to copy where it
    // belongs, and stays in the file, which the window's copies never replace.
    if (!sinLugar.isEmpty()) {
        QString detalle;
        const QString texto = textoValoresSinLugar(sinLugar, estructura, ruta, &detalle);
        ui::Mensajes::informarConDetalle(sobre, texto, detalle, ui::IconoMensaje::Exclamacion);
    }
    ProblemasToma ajenas(registrar,
                         "El documento recuperado tiene %1 líneas de imagen que no se tomaron "
                         "(repetidas o ajenas). La primera: %2");
    for (const QString &parte : std::as_const(rechazadas))
        ajenas.anotar(QString("La imagen \"%1\" no es una imagen de este documento.")
                          .arg(data::Texto::recortado(parte, data::Texto::kCitaValor)));
    // Only the pictures the writer left beside the file come back, so their
    // count is bounded by the folder; the others are logged (many as one
    // line) and the user is told once, however many a damaged file names.
    int faltan = 0;
    int ilegibles = 0;
    QString primeraFaltante;
    ProblemasToma faltantes(registrar, "Faltan %1 imágenes del documento recuperado. La primera: "
                                       "%2");
    QVector<QPair<int, QString>> tomadasImagenes; // number in the panel, file
    for (const ImagenRecuperacion &i : std::as_const(c.imagenes)) {
        const QString imagen = carpeta + i.parte + data::Recuperacion::kImagen;
        const QString motivo = data::Recuperacion::noComun(imagen);
        if (motivo.isEmpty() && QFileInfo(imagen).isFile()) {
            const int antes = w.estado().ZUVDOCvImagenes.size();
            // A copy of the per-user recovery folder: no link is read there.
            w.proModulo_Imagen_Agregar(imagen, i.nombre, false, data::Lectura::Enlace::Rechazar);
            // One the panel refused has been named with its reason; its file
            // stays with the copy, which the window's copies never replace.
            if (w.estado().ZUVDOCvImagenes.size() > antes)
                tomadasImagenes.append({antes + 1, imagen});
            else
                ++ilegibles;
            continue;
        }
        faltantes.anotar(motivo.isEmpty() ? QString("La imagen \"%1\" no está.").arg(imagen)
                                          : motivo);
        if (++faltan == 1)
            primeraFaltante = imagen;
    }
    // Said once, as every picture road says it: the file and why.
    if (faltan > 0)
        ui::Mensajes::informar(
            sobre,
            core::mensajeNoAgregada(
                core::leerImagen(primeraFaltante, data::Lectura::Enlace::Rechazar),
                primeraFaltante) +
                (faltan > 1 ? QString(" Faltan %1 imágenes del documento recuperado.").arg(faltan)
                            : QString()),
            ui::IconoMensaje::Exclamacion);

    if (ilegibles > 0)
        ui::Mensajes::informar(sobre, textoImagenesNoTomadas(ilegibles, ruta),
                               ui::IconoMensaje::Exclamacion);

    w.proFormDatos_Abrir(true);
    const bool conservar =
        !sinLugar.isEmpty() || textosDeMas > 0 || c.prescripcionesFuera > 0 || ilegibles > 0;
    recuperacion.anotarSinLugar(ruta, conservar);
    const bool sigue = motivo.isEmpty() && !conservar && !s.soloLectura();
    // The entry and name are the window's before a message lets its clock
    // write a copy.
    if (adoptarArchivo(w, carpeta, archivo, tomadasImagenes, sigue, registrar))
        soltar.dismiss();
    // On a backup copy nothing says whether the working store holds the
    // entry already: what is typed here is an entry of its own.
    if (s.soloLectura())
        ui::Mensajes::informar(sobre, textoTomaEnRespaldo(archivo), ui::IconoMensaje::Informacion);
    else if (!motivo.isEmpty())
        ui::Mensajes::informar(sobre, textoEntradaPropia(archivo, motivo),
                               ui::IconoMensaje::Informacion);
    return true;
}

} // namespace editor
