#pragma once

#include "data/LecturaArchivo.h"
#include "ui/AjusteIdentidad.h"
#include "ui/Colores.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QSqlRecord>
#include <QString>
#include <QVector>

#include <deque>
#include <optional>
#include <vector>

// The banded report model: a layout of bands holding labels, bound text
// boxes, images, lines and shapes, every geometry in twips relative to its
// band. Printing routines reach controls by band and name and change them
// before the layout is rendered.
namespace engine
{

enum class TipoBanda { EncabezadoInforme, EncabezadoPagina, Detalle, PiePagina, PieInforme };
enum class TipoControl { Etiqueta, CuadroTexto, Imagen, Linea, Forma };
enum class Alineacion { Izquierda, Derecha, Centro };
enum class EstiloLinea { Solida, Punteada };

// A face as the layouts name it ("Open Sans Light", "Tahoma"), its size in
// points, its weight (300 light ... 800 extra bold) and its style.
struct Fuente {
    QString nombre;
    double puntos = 9.75;
    int peso = 400;
    bool cursiva = false;
    bool subrayada = false;
    bool tachada = false;

    bool operator==(const Fuente &o) const
    {
        return nombre == o.nombre && puntos == o.puntos && peso == o.peso && cursiva == o.cursiva &&
               subrayada == o.subrayada && tachada == o.tachada;
    }
};

struct Control {
    QString nombre;
    TipoControl tipo = TipoControl::Etiqueta;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    QString caption;
    QString campo; // text box: the column of the current row it shows
    Alineacion alineacion = Alineacion::Izquierda;
    bool crece = false;           // CanGrow: grows downwards to fit its text
    std::optional<Fuente> fuente; // none: the report font
    QImage imagen;
    bool zoom = false; // picture scaled to the box, proportions kept
    bool borde = false;
    ui::ColorVB colorBorde = 0;
    EstiloLinea estilo = EstiloLinea::Solida;
    ui::ColorVB color = 0;
    // Controls of one band that share a group are one piece on paper (a
    // field's title, rule and value): a growing text above moves them down
    // together, and they start on one page.
    QString grupo;
    // What closes a band (a signature, a sheet's footing lines): one piece
    // with the rest of its group that never starts a page by itself. Where it
    // does not fit it goes on to the next page with the last of what stands
    // above it, as the report footer does.
    bool cierre = false;
    // A text that names someone or something (a patient, a number, a date, a
    // title, a heading or footing line of the house or of a prescription
    // sheet) in a box that does not grow: rather than lose words at the box,
    // it shrinks to fit down to `pisoPuntos` (60 % of its size when unset),
    // and a text still too long ends its last shown line with "…". Other
    // texts are cut at their box.
    bool identidad = false;
    std::optional<double> pisoPuntos;
    // The box's bottom is a rule (a prescription's date and patient lines):
    // an identity text fits only when its whole line, descenders included,
    // stays above it. Otherwise a single line may hang below its box.
    bool alturaEntera = false;

    bool esTexto() const
    {
        return tipo == TipoControl::Etiqueta || tipo == TipoControl::CuadroTexto;
    }
    // Loads the picture from `ruta` (core::leerImagen; a file of the data
    // folder, so no link is followed). An empty path clears it; a file that
    // is missing or unreadable fails and leaves the previous picture.
    bool cargarImagen(const QString &ruta, QString *error = nullptr);
};

// The least an identity text shrinks to, as a share of its size.
constexpr double kPisoIdentidad = ui::kPisoIdentidad;

class Banda
{
public:
    Banda(const QString &nombre, TipoBanda tipo, int alto)
        : m_nombre(nombre), m_tipo(tipo), m_alto(alto)
    {
    }

    const QString &nombre() const { return m_nombre; }
    TipoBanda tipo() const { return m_tipo; }
    // Height in twips; a detail band prints this much once per row.
    int alto() const { return m_alto; }
    void fijarAlto(int alto) { m_alto = alto; }

    // Controls keep their address while others are added.
    Control &agregar(const Control &c);
    Control *control(const QString &nombre);
    const Control *control(const QString &nombre) const;
    const std::deque<Control> &controles() const { return m_controles; }
    std::deque<Control> &controles() { return m_controles; }

private:
    QString m_nombre;
    TipoBanda m_tipo;
    std::deque<Control> m_controles;
    QHash<QString, size_t> m_indice;
    int m_alto = 0;
};

// Margins in twips; a side left unset takes the engine's default.
struct Margenes {
    std::optional<int> izquierdo, derecho, superior, inferior;
    static constexpr int predeterminado = 567;
    int izq() const { return izquierdo.value_or(predeterminado); }
    int der() const { return derecho.value_or(predeterminado); }
    int sup() const { return superior.value_or(predeterminado); }
    int inf() const { return inferior.value_or(predeterminado); }
};

class Informe
{
public:
    Informe(const QString &nombre, int codigo = 0) : m_nombre(nombre), m_codigo(codigo) {}

    const QString &nombre() const { return m_nombre; }
    int codigo() const { return m_codigo; }

    // The printed width of the bands, twips.
    int ancho() const { return m_ancho; }
    void fijarAncho(int ancho) { m_ancho = ancho; }
    const Margenes &margenes() const { return m_margenes; }
    Margenes &margenes() { return m_margenes; }
    // The data member the detail rows come from (empty: none).
    const QString &miembroDatos() const { return m_miembroDatos; }
    void fijarMiembroDatos(const QString &miembro) { m_miembroDatos = miembro; }
    // The face of controls that name none.
    const Fuente &fuente() const { return m_fuente; }
    Fuente &fuente() { return m_fuente; }
    // The title of its preview window and print job.
    const QString &caption() const { return m_caption; }
    void fijarCaption(const QString &caption) { m_caption = caption; }
    // Printed on landscape paper.
    bool horizontal() const { return m_horizontal; }
    void fijarHorizontal(bool horizontal) { m_horizontal = horizontal; }

    Banda &agregarBanda(const QString &nombre, TipoBanda tipo, int alto);
    int cantidadBandas() const { return int(m_bandas.size()); }
    // Band k, counted from 1 in layout order; nullptr when there is none.
    Banda *banda(int k);
    const Banda *banda(int k) const;
    const Banda *banda(TipoBanda tipo) const;
    Control *control(int banda, const QString &nombre);
    Control *control(const QString &nombre);

    // Rows of the data member: the detail band prints once for each. A layout
    // that was never bound prints its detail once.
    void fijarFilas(const QVector<QSqlRecord> &filas);
    const QVector<QSqlRecord> &filas() const { return m_filas; }
    bool enlazado() const { return m_enlazado; }

    // The face a control draws with, sized in twips.
    QFont fuenteDe(const Control &c) const;

private:
    QString m_nombre;
    int m_codigo;
    int m_ancho = 0;
    Margenes m_margenes;
    QString m_miembroDatos;
    Fuente m_fuente{"Open Sans Light", 9.75, 300};
    QString m_caption;
    bool m_horizontal = false;
    std::deque<Banda> m_bandas;
    QVector<QSqlRecord> m_filas;
    bool m_enlazado = false;
};

// A font sized in twips (pixel size = points x 20), for a painter scaled so
// that one unit is one twip. Faces "Open Sans Light/Semibold/Extrabold" map to
// the "Open Sans" family with the given weight.
QFont fuenteTwips(const Fuente &f);

// Tahoma and Arial are drawn with their metric-compatible free faces. Safe to
// call more than once.
void instalarSustituciones();

// The text a bound value prints as: dates dd/MM/yyyy, NULL empty.
QString textoValor(const QVariant &v);

} // namespace engine
