#include "printing/HojaPrescripcionImpresion.h"

#include "data/Sesion.h"
#include "documents/HojaPrescripcion.h"
#include "documents/VistaGuardada.h"
#include "engine/Disenos.h"
#include "engine/Informe.h"
#include "engine/Motor.h"
#include "ui/Mensajes.h"
#include "ui/Twips.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace printing
{

namespace
{

constexpr int kBandaDetalle = 2;
constexpr int errSubindiceHoja = 9;
constexpr int errPropiedadHoja = 380;
constexpr int errImagenHoja = 481;

bool g_enCurso = false;

// Twips on the layout: whole, halves to the even neighbour.
int twipsEnteros(double valor)
{
    return int(std::nearbyint(valor));
}

// A place on the pre-printed sheet: its first centimetre is the printer's
// margin, and a place inside it prints at the edge.
int lugarPreimpreso(double twips)
{
    return std::max(0, twipsEnteros(twips - ui::Twips::porCentimetro));
}

// The weight a face name carries ("Open Sans Extrabold"), else `otro`.
int pesoDeNombre(const QString &nombre, int otro)
{
    static const struct {
        const char *sufijo;
        int peso;
    } pesos[] = {{" Light", 300}, {" Semibold", 600}, {" Extrabold", 800}};
    for (const auto &p : pesos)
        if (nombre.endsWith(QLatin1String(p.sufijo)))
            return p.peso;
    return otro;
}

class Relleno
{
public:
    Relleno(engine::Llenado &llenado, const ImpresionHoja &impresion)
        : m_llenado(llenado), m_informe(llenado.informe()), m_impresion(impresion)
    {
    }

    engine::Control *control(const char *nombre)
    {
        engine::Control *c = m_informe.control(kBandaDetalle, QString::fromUtf8(nombre));
        if (!c)
            fallo(errSubindiceHoja, QStringLiteral("El subíndice está fuera del intervalo"));
        return c;
    }

    // Caption and face of a text control.
    engine::Control *poner(const char *nombre, const ElementoHoja &e)
    {
        engine::Control *c = control(nombre);
        if (!c)
            return nullptr;
        c->caption = e.texto;
        if (e.fuente.nombre.trimmed().isEmpty() || !(e.fuente.puntos > 0)) {
            fallo(errPropiedadHoja, QStringLiteral("El valor de la propiedad no es válido"));
            return nullptr;
        }
        const engine::Fuente actual = c->fuente.value_or(m_informe.fuente());
        c->fuente = engine::Fuente{e.fuente.nombre,
                                   e.fuente.puntos,
                                   e.fuente.peso > 0 ? e.fuente.peso
                                                     : pesoDeNombre(e.fuente.nombre, actual.peso),
                                   e.fuente.cursiva,
                                   e.fuente.subrayada,
                                   e.fuente.tachada};
        return c;
    }

    void fallo(int numero, const QString &descripcion)
    {
        m_llenado.fallo(numero, descripcion, m_impresion.detalle);
    }

    engine::Informe &informe() { return m_informe; }

private:
    engine::Llenado &m_llenado;
    engine::Informe &m_informe;
    const ImpresionHoja &m_impresion;
};

// One line of the text's face: the least a text box is given.
int altoLinea(const engine::Informe &informe, const engine::Control &c)
{
    return int(std::ceil(QFontMetricsF(informe.fuenteDe(c)).height()));
}

// A date or patient line too large for its place shrinks, further than an
// identity text of a report does.
engine::Control *ponerLinea(Relleno &r, const char *nombre, const ElementoHoja &e)
{
    engine::Control *c = r.poner(nombre, e);
    if (c)
        c->pisoPuntos = documents::pisoLineaHoja(e.fuente.puntos);
    return c;
}

bool llenarComputador(Relleno &r, const HojaPrescripcionDatos &d)
{
    static const char *const lineas[5] = {"LineaS1", "LineaS2", "LineaS3", "LineaF1", "LineaF2"};
    for (int i = 0; i < 5; ++i)
        if (!r.poner(lineas[i], d.lineas[i]))
            return false;
    if (!ponerLinea(r, "TextoF", d.fecha) || !ponerLinea(r, "TextoP", d.paciente))
        return false;
    engine::Control *texto = r.poner("TextoPresc", d.texto);
    if (!texto)
        return false;
    texto->crece = d.textoCompleto;
    return true;
}

// Where a label's text would stand at its designed size, kept on the sheet.
QRectF lugarNatural(const engine::Informe &informe, const engine::Control &etiqueta,
                    int derechaHoja)
{
    const QFontMetricsF fm(informe.fuenteDe(etiqueta));
    const double ancho =
        std::min(fm.horizontalAdvance(etiqueta.caption), double(derechaHoja - etiqueta.left));
    return QRectF(etiqueta.left, etiqueta.top, std::max(1.0, ancho), fm.height());
}

// The date and patient labels of the pre-printed sheet take the size of their
// text, as on the sample, in the room the sheet gives them (see
// documents::lugaresEnHoja) up to its printable right edge, a centimetre in
// from its side as on the left. A text larger than that room shrinks into it
// (the layout marks both labels as identity texts standing on their line).
void ajustarAlTexto(const engine::Informe &informe, engine::Control &fecha,
                    engine::Control &paciente, const QRectF &texto, int derechaHoja)
{
    const QRectF natFecha = lugarNatural(informe, fecha, derechaHoja);
    const QRectF natPaciente = lugarNatural(informe, paciente, derechaHoja);
    const documents::LugaresHoja l =
        documents::lugaresEnHoja(natFecha, natPaciente, texto, derechaHoja);
    // Its text's size, or up to a neighbour short of it.
    const auto poner = [](engine::Control &c, const QRectF &natural, const QRectF &lugar) {
        const auto medida = [](double propia, double fin, int inicio) {
            const int entera = int(std::ceil(propia));
            return std::max(1,
                            fin < inicio + propia ? std::min(entera, int(fin) - inicio) : entera);
        };
        c.width = medida(natural.width(), lugar.right(), c.left);
        c.height = medida(natural.height(), lugar.bottom(), c.top);
    };
    poner(fecha, natFecha, l.fecha);
    poner(paciente, natPaciente, l.paciente);
}

bool llenarPreimpreso(Relleno &r, const HojaPrescripcionDatos &d)
{
    engine::Control *fecha = ponerLinea(r, "TextoF", d.fecha);
    if (!fecha)
        return false;
    fecha->left = lugarPreimpreso(d.lugarFecha.x());
    fecha->top = lugarPreimpreso(d.lugarFecha.y());
    engine::Control *paciente = ponerLinea(r, "TextoP", d.paciente);
    if (!paciente)
        return false;
    paciente->left = lugarPreimpreso(d.lugarPaciente.x());
    paciente->top = lugarPreimpreso(d.lugarPaciente.y());
    engine::Control *texto = r.poner("TextoPresc", d.texto);
    if (!texto)
        return false;
    texto->left = lugarPreimpreso(d.lugarTexto.left());
    texto->top = lugarPreimpreso(d.lugarTexto.top());
    texto->width = std::max(0, twipsEnteros(d.lugarTexto.width()));
    int alto = std::max(0, twipsEnteros(d.lugarTexto.height() - d.reduccionAltoTexto));
    if (d.reduccionAltoTexto > 0)
        alto = std::max(alto, altoLinea(r.informe(), *texto));
    texto->height = alto;
    texto->crece = d.textoCompleto;

    const QSizeF hoja = d.tamanoHoja.isEmpty() ? QSizeF(7653.543, 12188.976) : d.tamanoHoja;
    const int derecha = twipsEnteros(hoja.width() - 2 * ui::Twips::porCentimetro);
    ajustarAlTexto(r.informe(), *fecha, *paciente,
                   QRectF(texto->left, texto->top, texto->width, texto->height), derecha);
    return true;
}

// On the computer sheet the signature sits inside the text's designed box: a
// text printed whole ends its box above the signature, so that a longer text
// moves the signature down with the footer instead of running under it.
void dejarSitioAFirma(Relleno &r, const HojaPrescripcionDatos &d, const engine::Control *imagen,
                      const engine::Control *linea)
{
    if (d.tipo != HojaPrescripcionDatos::kComputador || !d.textoCompleto || (!imagen && !linea))
        return;
    engine::Control *texto = r.informe().control(kBandaDetalle, QStringLiteral("TextoPresc"));
    if (!texto)
        return;
    int arriba = texto->top + texto->height;
    for (const engine::Control *c : {imagen, linea})
        if (c)
            arriba = std::min(arriba, c->top);
    texto->height = std::max(0, arriba - texto->top);
}

bool llenarFirma(Relleno &r, const HojaPrescripcionDatos &d, const FirmaHoja &firma,
                 const ImpresionHoja &impresion)
{
    if (!firma.enPrescripciones)
        return true;
    const bool preimpreso = d.tipo != HojaPrescripcionDatos::kComputador;
    engine::Control *texto = preimpreso ? r.control("TextoPresc") : nullptr;
    if (preimpreso && !texto)
        return false;

    // A path whose file is gone is no failure: the picture stays out.
    engine::Control *imagen = nullptr;
    if (!firma.imagen.isEmpty() && QFileInfo::exists(firma.imagen)) {
        engine::Control *c = r.control("Firma_Img");
        if (!c)
            return false;
        if (c->cargarImagen(firma.imagen)) {
            imagen = c;
        } else {
            r.fallo(errImagenHoja, QStringLiteral("Imagen no válida"));
            if (!impresion.seguirSinImagen)
                return false;
            if (firma.lugarImagenFallida)
                imagen = c;
        }
    }
    if (imagen) {
        if (preimpreso) {
            imagen->top = texto->top + texto->height;
            imagen->left = texto->left;
        }
        imagen->visible = true;
    }

    if (firma.linea1.isEmpty()) {
        dejarSitioAFirma(r, d, imagen, nullptr);
        return true;
    }
    engine::Control *l1 = r.control("Firma_L1");
    engine::Control *l2 = l1 ? r.control("Firma_L2") : nullptr;
    if (!l2)
        return false;
    l1->caption = firma.linea1;
    l2->caption = firma.linea2;
    if (preimpreso) {
        // Under the picture when one was loaded, else right under the text.
        l1->top = imagen ? imagen->top + imagen->height
                         : texto->top + texto->height + firma.bajoTextoSinImagen;
        l2->top = l1->top + l1->height;
        l1->left = texto->left;
        l2->left = texto->left;
    }
    l1->visible = true;
    l2->visible = true;
    // The computer sheet keeps the room designed for signing by hand above
    // the lines, picture or not: its empty box ends a long text above it
    // and is part of the closing block, so the lines are never lifted into
    // it either.
    if (!preimpreso && !imagen) {
        imagen = r.control("Firma_Img");
        if (!imagen)
            return false;
        imagen->visible = true;
    }
    dejarSitioAFirma(r, d, imagen, l1);
    return true;
}

// Marks a composition under way for as long as it lives.
class EnCurso
{
public:
    EnCurso() { g_enCurso = true; }
    ~EnCurso() { g_enCurso = false; }
    EnCurso(const EnCurso &) = delete;
    EnCurso &operator=(const EnCurso &) = delete;
};

} // namespace

FirmaHoja FirmaHoja::deSesion()
{
    const data::Sesion &s = data::sesion();
    FirmaHoja f;
    f.enPrescripciones = s.ZUVGLvPrefFirmaEnPrescMed;
    f.imagen = s.ZUVGLvPrefFirmaImagen;
    f.linea1 = s.ZUVGLvPrefFirmaLinea1;
    f.linea2 = s.ZUVGLvPrefFirmaLinea2;
    return f;
}

ImpresionHoja ImpresionHoja::deVentana(QWidget *ventana, bool pantalla, bool escogerImpresora)
{
    ImpresionHoja i;
    i.pantalla = pantalla;
    i.escogerImpresora = escogerImpresora;
    i.centro = data::sesion().ZUVGLvPrefPrescripcionesImpCentro;
    i.ventana = ventana;
    i.objeto = ventana ? ventana->objectName() : QString();
    return i;
}

HojaPrescripcionDatos datosDeHoja(const documents::HojaPrescripcion &h, int tipo,
                                  const QString &nombre, const QString &fecha,
                                  const QString &paciente, const QString &texto)
{
    const auto elemento = [](const QFont &f, const QString &t) {
        return ElementoHoja{t, FuenteHoja{f.family(), f.pointSizeF(), int(f.weight()), f.italic(),
                                          f.underline(), f.strikeOut()}};
    };
    HojaPrescripcionDatos d;
    d.tipo = tipo;
    d.caption = QString::fromUtf8(ui::Mensajes::kTitulo) + " - Prescripción - " + nombre;
    if (tipo == HojaPrescripcionDatos::kComputador) {
        const QVector<documents::HojaPrescripcion::Rotulo> lineas = h.lineas();
        for (int i = 0; i < lineas.size() && i < 5; ++i)
            d.lineas[i] = elemento(lineas[i].fuente, lineas[i].texto);
    }
    d.fecha = elemento(h.fecha().fuente, fecha);
    d.paciente = elemento(h.paciente().fuente, paciente);
    // Printed as the sheet shows it: a text stored before prescriptions had
    // a bound prints its first part and says how much more is kept.
    d.texto = elemento(h.fuenteTexto(), documents::textoMostrado(texto));
    d.lugarFecha = h.lugarFecha();
    d.lugarPaciente = h.lugarPaciente();
    d.lugarTexto = h.lugarTexto();
    d.tamanoHoja = h.tamanoTwips();
    d.reduccionAltoTexto = 2 * ui::Twips::porCentimetro;
    d.textoCompleto = true;
    d.vertical = d.tamanoHoja.width() < d.tamanoHoja.height();
    return d;
}

bool llenarHojaPrescripcion(engine::Llenado &llenado, const HojaPrescripcionDatos &datos,
                            const FirmaHoja &firma, const ImpresionHoja &impresion)
{
    Relleno r(llenado, impresion);
    const bool computador = datos.tipo == HojaPrescripcionDatos::kComputador;
    if (!(computador ? llenarComputador(r, datos) : llenarPreimpreso(r, datos)))
        return false;
    if (!llenarFirma(r, datos, firma, impresion))
        return false;
    engine::Informe &informe = r.informe();
    if (impresion.centro && (computador || datos.vertical))
        informe.margenes().izquierdo = kMargenCentro;
    informe.fijarHorizontal(!computador && !datos.vertical);
    return true;
}

LineasHojaImpresas lineasDeHoja(const HojaPrescripcionDatos &datos)
{
    const bool computador = datos.tipo == HojaPrescripcionDatos::kComputador;
    auto informe = engine::crearInforme(computador ? engine::codigoPrescripcionC
                                                   : engine::codigoPrescripcionL);
    engine::Impresion marco;
    marco.informarFallos = false;
    engine::Llenado llenado(*informe, marco);
    LineasHojaImpresas r;
    if (!llenarHojaPrescripcion(llenado, datos, FirmaHoja(), ImpresionHoja()))
        return r;
    // Each control read, and where its lines go.
    std::vector<std::pair<const engine::Control *, LineaHojaImpresa *>> leidas;
    const auto leer = [&](const char *nombre, LineaHojaImpresa &destino) {
        if (const engine::Control *c = informe->control(kBandaDetalle, QString::fromUtf8(nombre)))
            leidas.emplace_back(c, &destino);
    };
    leer("TextoF", r.fecha);
    leer("TextoP", r.paciente);
    if (computador) {
        static const char *const lineas[5] = {"LineaS1", "LineaS2", "LineaS3", "LineaF1",
                                              "LineaF2"};
        for (int i = 0; i < 5; ++i)
            leer(lineas[i], r.lineas[i]);
    }
    const double origen = computador ? 0 : ui::Twips::porCentimetro;
    const engine::Paginacion pag = engine::Motor::paginar(*informe, QSizeF(11906, 16838));
    for (const engine::Pagina &p : pag.paginas) {
        for (const engine::Elemento &e : p.elementos) {
            if (!e.texto || !e.texto->layout)
                continue;
            const auto leida = std::find_if(leidas.begin(), leidas.end(),
                                            [&](const auto &l) { return l.first == e.control; });
            if (leida == leidas.end())
                continue;
            const engine::Control &c = *e.control;
            LineaHojaImpresa &l = *leida->second;
            const QTextLayout &layout = *e.texto->layout;
            l.caja = QRectF(c.left + origen, c.top + origen, c.width, c.height);
            l.fuente = layout.font();
            // The paper draws its first line at the box's top.
            const double base = e.texto->limites[size_t(e.primeraLinea)];
            for (int i = e.primeraLinea; i < e.primeraLinea + e.lineas && i < layout.lineCount();
                 ++i) {
                const QTextLine linea = layout.lineAt(i);
                // Its spaces at the break are not drawn.
                QString texto = e.texto->texto.mid(linea.textStart(), linea.textLength());
                while (!texto.isEmpty() && texto.back().isSpace())
                    texto.chop(1);
                l.lineas << texto;
                l.bases << QPointF(linea.naturalTextRect().left(),
                                   linea.y() - base + linea.ascent());
            }
            l.acortada = e.texto->acortado;
            l.bajoPiso = e.texto->bajoPiso;
        }
    }
    return r;
}

bool fechaCabeEnHoja(const HojaPrescripcionDatos &datos)
{
    const LineaHojaImpresa fecha = lineasDeHoja(datos).fecha;
    return !fecha.acortada && !fecha.bajoPiso;
}

bool hojaPrescripcionEnCurso()
{
    return g_enCurso;
}

DesenlaceHoja imprimirHojaPrescripcion(const HojaPrescripcionDatos &datos,
                                       const ImpresionHoja &impresion)
{
    return imprimirHojaPrescripcion(datos, impresion, FirmaHoja::deSesion());
}

DesenlaceHoja imprimirHojaPrescripcion(const HojaPrescripcionDatos &datos,
                                       const ImpresionHoja &impresion, const FirmaHoja &firma)
{
    if (g_enCurso)
        return DesenlaceHoja::Rehusado;
    EnCurso enCurso;

    engine::Impresion marco;
    marco.reporte = datos.tipo == HojaPrescripcionDatos::kComputador ? engine::codigoPrescripcionC
                                                                     : engine::codigoPrescripcionL;
    marco.vistaPrevia = impresion.pantalla;
    marco.dialogo = impresion.escogerImpresora;
    marco.modal = impresion.modal;
    marco.formulario = impresion.ventana;
    marco.caption = datos.caption;
    marco.comando = QStringLiteral("Recordset");
    marco.objeto = impresion.objeto;
    marco.rutina = impresion.rutina;

    const engine::ResultadoMarco r = engine::imprimirInforme(marco, [&](engine::Llenado &llenado) {
        return llenarHojaPrescripcion(llenado, datos, firma, impresion);
    });
    switch (r.desenlace) {
    case engine::Desenlace::Vista:
        return DesenlaceHoja::Vista;
    case engine::Desenlace::Impreso:
    case engine::Desenlace::Apartado:
        return DesenlaceHoja::Impreso;
    case engine::Desenlace::Cancelado:
        return DesenlaceHoja::Cancelado;
    case engine::Desenlace::Fallido:
    case engine::Desenlace::SinSalida:
        break;
    }
    return DesenlaceHoja::Fallido;
}

} // namespace printing
