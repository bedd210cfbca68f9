/*
 * Builds the application's printed reports in code: every layout is an Informe whose bands are
 * filled from tables of control rows, with places and sizes in twips. A layout function makes the
 * report, adds its bands one by one, turns each table row into a Control, and then ties controls
 * that must print together into groups by name, so grouping has to follow adding. The placement
 * and page-cut code later reads what is set here: visibility, growth, group and closing marks.
 * Document layouts can also get further field slots after they are built. No state is kept between
 * calls, so each report made belongs to its caller and can be changed freely.
 */
#include "engine/Disenos.h"
#include "ui/Colores.h"

#include <QStringList>

#include <initializer_list>

namespace engine
{

namespace
{

// Faces of the layouts.
enum IdFuente {
    fInforme, // the report font
    fExtra18,
    fExtra1125,
    fExtra12,
    fLight1125Bold,
    fLight1125,
    fLight2025Bold,
    fLight1575Bold,
    fLight24Bold,
    fLight675,
    fLight825Bold,
    fLight825,
    fLight12Bold,
    fLight1425Bold,
    fLight975,
    fRegular1575Bold,
    fRegular675,
    fRegular9,
    fRegular825Bold,
    fSemi975,
    fTahoma975,
    fTahoma825,
};

// Gives family, size and weight for an id. A face whose name ends in Bold keeps its family and
// asks for weight 700, so "Open Sans Light" appears with both 300 and 700. A new face needs an
// enumerator above and a case here.
Fuente fuente(IdFuente id)
{
    // There is no default case, which lets a compiler that checks enum switches warn about an
    // enumerator left out; one left out would fall through to the empty Fuente below.
    switch (id) {
    case fExtra18:
        return {"Open Sans Extrabold", 18, 800};
    case fExtra1125:
        return {"Open Sans Extrabold", 11.25, 800};
    case fExtra12:
        return {"Open Sans Extrabold", 12, 800};
    case fLight1125Bold:
        return {"Open Sans Light", 11.25, 700};
    case fLight1125:
        return {"Open Sans Light", 11.25, 300};
    case fLight2025Bold:
        return {"Open Sans Light", 20.25, 700};
    case fLight1575Bold:
        return {"Open Sans Light", 15.75, 700};
    case fLight24Bold:
        return {"Open Sans Light", 24, 700};
    case fLight675:
        return {"Open Sans Light", 6.75, 300};
    case fLight825Bold:
        return {"Open Sans Light", 8.25, 700};
    case fLight825:
        return {"Open Sans Light", 8.25, 300};
    case fLight12Bold:
        return {"Open Sans Light", 12, 700};
    case fLight1425Bold:
        return {"Open Sans Light", 14.25, 700};
    case fLight975:
        return {"Open Sans Light", 9.75, 300};
    case fRegular1575Bold:
        return {"Open Sans", 15.75, 700};
    case fRegular675:
        return {"Open Sans", 6.75, 400};
    case fRegular9:
        return {"Open Sans", 9, 400};
    case fRegular825Bold:
        return {"Open Sans", 8.25, 700};
    case fSemi975:
        return {"Open Sans Semibold", 9.75, 600};
    case fTahoma975:
        return {"Tahoma", 9.75, 400};
    case fTahoma825:
        return {"Tahoma", 8.25, 400};
    case fInforme:
        break;
    }
    // Reached for fInforme, which has no face of its own. control() does not ask for it, so a row
    // with that id is left to the report's font.
    return {};
}

// Bits joined with | in Def::banderas: derecha | identidad is 1 + 128 = 129. The enum is unscoped
// and unsigned so that the joined value goes into the row without a cast. A new flag must be a
// free power of two, 512 being the next.
enum Bandera : unsigned {
    derecha = 1,
    centro = 2,
    oculto = 4,
    crece = 8,
    zoom = 16,
    borde = 32,
    punteada = 64,
    identidad = 128, // shrinks to fit, then "…" (Control::identidad)
    regla = 256,     // an identity text standing on a rule (Control::alturaEntera)
};

// Short names that keep the table rows readable. A parameter, local or member of the same name
// hides them in its scope, as `texto` does in ponerTituloRanura.
constexpr TipoControl etiqueta = TipoControl::Etiqueta;
constexpr TipoControl texto = TipoControl::CuadroTexto;
constexpr TipoControl imagen = TipoControl::Imagen;
constexpr TipoControl linea = TipoControl::Linea;
constexpr TipoControl forma = TipoControl::Forma;

constexpr int gris = ui::paleta::kGris;
constexpr int plata = ui::paleta::kPlata;

// One designed control. `color` is the line colour of a line, the border
// colour of an image or a shape.
struct Def {
    // Borrowed UTF-8 text, like `caption` and `campo`: the row only points at it, and control()
    // copies it into a QString. A name built at run time must therefore outlive the call to
    // agregar.
    const char *nombre;
    TipoControl tipo;
    // From the left of the band and from its top. A height of 0 makes a horizontal rule, and also
    // keeps a shape from counting as a frame in the placement (esMarco wants both sides above 0).
    int left, top, width, height;
    const char *caption;
    IdFuente fuente;
    unsigned banderas;
    ui::ColorVB color;
    // Column of the data row that a text box prints. Labels leave it empty: maquetarBanda prints
    // their caption and looks at the column for a CuadroTexto only.
    const char *campo;
};

// Turns one table row into a Control. Nothing in the row is checked, so flags that make no sense
// for a type are set all the same; group and closing mark are not part of a row and come later
// from unir.
Control control(const Def &d)
{
    Control c;
    c.nombre = QString::fromUtf8(d.nombre);
    c.tipo = d.tipo;
    c.left = d.left;
    c.top = d.top;
    c.width = d.width;
    c.height = d.height;
    c.caption = QString::fromUtf8(d.caption);
    c.campo = QString::fromUtf8(d.campo);
    // Only a row with a face of its own sets one; for fInforme the control's font stays as Control
    // makes it.
    if (d.fuente != fInforme)
        c.fuente = fuente(d.fuente);
    // When a row carries both flags, `derecha` wins over `centro`; with neither the text starts at
    // the left.
    c.alineacion = d.banderas & derecha  ? Alineacion::Derecha
                   : d.banderas & centro ? Alineacion::Centro
                                         : Alineacion::Izquierda;
    // A hidden control is skipped by maquetarBanda, so it takes no room, pushes nothing and does
    // not count in its group until something makes it visible.
    c.visible = !(d.banderas & oculto);
    c.crece = d.banderas & crece;
    c.identidad = d.banderas & identidad;
    c.alturaEntera = d.banderas & regla;
    c.zoom = d.banderas & zoom;
    c.estilo = d.banderas & punteada ? EstiloLinea::Punteada : EstiloLinea::Solida;
    // The row's single colour goes to a different field by type: a line is drawn in it, while for
    // anything else it colours the border.
    if (d.tipo == linea) {
        c.color = d.color;
    } else {
        // A shape has its border without asking for it. The rule of a field slot relies on this:
        // its row has only `oculto | punteada`, yet it draws once shown.
        c.borde = (d.banderas & borde) || d.tipo == forma;
        c.colorBorde = d.color;
    }
    return c;
}

// Adds the rows in the order written. That order matters where controls overlap, as with the
// patient's photo and the frame that must lie behind it.
void agregar(Banda &b, std::initializer_list<Def> defs)
{
    for (const Def &d : defs)
        b.agregar(control(d));
}

// Controls of band `b` that print as one piece (Control::grupo), closing the
// band when `cierre` is set (Control::cierre).
void unir(Banda &b, const QString &grupo, const QStringList &nombres, bool cierre = false)
{
    // A name the band does not hold is passed over in silence, so a misspelt one, or a call made
    // before agregar, leaves that control outside the group and free to part from the others at a
    // page break.
    for (const QString &n : nombres)
        if (Control *c = b.control(n)) {
            // Controls of one band with the same group text become one piece in maquetarBanda, so
            // the text must differ between groups that should move apart. A later call for the
            // same control replaces both its group and its closing mark.
            c->grupo = grupo;
            c->cierre = cierre;
        }
}

// The house header of the document, images and patient layouts.
void encabezadoCasa(Banda &b)
{
    // The picture ends at 3739 + 3810 = 7549, leaving 89 twips before the text at 7638, which ends
    // at 11283. What a layout adds to this header should keep clear of both.
    agregar(b, {
                   {"EncabezadoImagen", imagen, 3739, 0, 3810, 960, "", fInforme, 0, 0, ""},
                   {"EncabezadoLinea1", etiqueta, 7638, 170, 3645, 345, "", fExtra1125,
                    derecha | identidad, 0, ""},
               });
}

// The page number's label gets its name from the caller because the layouts use the Etiqueta names
// differently: the patient layout already has an Etiqueta2 as its title and passes Etiqueta4.
void pieCasa(Banda &b, const char *etiquetaPagina)
{
    // Page number and footing line share one row: the first ends at 3465 and the second runs from
    // 3798 to 11282, set to the right, so a long text shrinks rather than reach the page number.
    agregar(b, {
                   {"Línea5", linea, 0, 0, 11300, 0, "", fInforme, punteada, 0, ""},
                   {etiquetaPagina, etiqueta, 0, 113, 3465, 342, "Pagina No. %p de %P",
                    fLight1125Bold, 0, 0, ""},
                   {"PieLinea1", etiqueta, 3798, 113, 7484, 340, "", fLight1125Bold,
                    derecha | identidad, 0, ""},
               });
}

// Design place of field slot i: six rows, 15 slots in the first and 14 in the others.
void lugarRanura(int i, int &left, int &top)
{
    // Columns lie 756 apart, which leaves 95 twips beside a slot 661 wide; from 4583 to 5291 the
    // step is 708 and the gap 47. The last column, 10583, is used by the first row only.
    static const int lefts[] = {47,   803,  1559, 2315, 3071, 3827, 4583, 5291,
                                6047, 6803, 7559, 8315, 9071, 9827, 10583};
    // Rows are 614 or 615 apart. A usual slot takes 283 + 236 = 519 twips from its title's top to
    // its value's bottom, so about 95 stay free under it before growth.
    static const int tops[] = {0, 614, 1228, 1842, 2457, 3071};
    // Slots past the designed ones have no place of their own and start at the first slot's,
    // hidden, until they are given one. The tables hold 15 + 5 * 14 = 85 places, so
    // ranurasDisenadas may not exceed that, and `i` may not be negative.
    if (i >= ranurasDisenadas) {
        left = lefts[0];
        top = tops[0];
        return;
    }
    // The first 15 slots fill row 0; the rest are counted from 15 in rows of 14. Slot 28 gives (28
    // - 15) / 14 = 0, so row 1, column 13; slot 29 gives row 2, column 0, at left 47 and top 1228.
    const int fila = i < 15 ? 0 : 1 + (i - 15) / 14;
    const int columna = i < 15 ? i : (i - 15) % 14;
    left = lefts[columna];
    top = tops[fila];
}

// Adds the three controls of slot `i`, all hidden, under the names Titulo, Texto and Linea
// followed by the number. asegurarRanura finds a slot by that title name, so the pattern has to
// stay the same in both. Calling it twice for one number would add the names twice.
void agregarRanura(Banda &detalle, int i)
{
    int left = 0, top = 0;
    lugarRanura(i, left, top);
    const QByteArray n = QByteArray::number(i);
    // These arrays own the bytes that the rows below point at through constData(), so they must
    // live until agregar has copied the names.
    const QByteArray titulo = "Titulo" + n, valor = "Texto" + n, sep = "Linea" + n;
    // A few designed slots differ by some twips from the rest: the values of 13 and 14 are 5
    // narrower, that of 28 is 31 higher, and the rules of 1 and 39 are 1 shorter.
    const int anchoTexto = (i == 13 || i == 14) ? 656 : 661;
    const int altoTexto = i == 28 ? 267 : 236;
    const int anchoLinea = (i == 1 || i == 39) ? 660 : 661;
    // Title, rule and value stand one under another: in slot 15, at top 614, the title ends at 850
    // where the rule lies, and the value runs from 897 to 1133. Only the value grows, so a long
    // one pushes down the slots below that share its width, while its own title and rule stay
    // where they are.
    agregar(detalle, {
                         {titulo.constData(), etiqueta, left, top, 661, 236, "Titulo", fSemi975,
                          oculto | identidad, 0, ""},
                         {valor.constData(), etiqueta, left, top + 283, anchoTexto, altoTexto,
                          "Texto", fInforme, oculto | crece, 0, ""},
                         {sep.constData(), forma, left, top + 236, anchoLinea, 0, "", fInforme,
                          oculto | punteada, gris, ""},
                     });
    // A field's title, rule and value move and break as one.
    unir(detalle, QStringLiteral("Ranura%1").arg(i),
         {QString::fromUtf8(titulo), QString::fromUtf8(valor), QString::fromUtf8(sep)});
}

// Starts a report without bands; the caller owns it and adds them. `f` is the font for controls
// that name none, `miembro` the data member the report reads. Margins stay as Informe sets them
// unless the layout calls margenes, which the two prescriptions do not.
std::unique_ptr<Informe> nuevo(const char *nombre, int codigo, int ancho, const char *miembro,
                               const Fuente &f)
{
    auto inf = std::make_unique<Informe>(QString::fromUtf8(nombre), codigo);
    inf->fijarAncho(ancho);
    inf->fijarMiembroDatos(QString::fromUtf8(miembro));
    inf->fuente() = f;
    return inf;
}

// The three margins the layouts give: left, right and top; the bottom keeps
// the engine's default.
void margenes(Informe &inf, int izquierdo, int derecho, int superior)
{
    inf.margenes().izquierdo = izquierdo;
    inf.margenes().derecho = derecho;
    inf.margenes().superior = superior;
}

} // namespace

// The patient's data stand in the report header, so they print once, at the start. asegurarRanura
// later looks the detail band up by index and checks its type: adding, removing or reordering
// bands here can make that lookup fail.
std::unique_ptr<Informe> APLrepDocumento()
{
    auto inf = nuevo("APLrepDocumento", codigoDocumento, 11340, "Recordset", fuente(fLight975));
    // The side margins and the width add up to 283 + 11340 + 283 = 11906 twips, the width of an A4
    // sheet; widening the report without narrowing a margin would pass the paper's edge.
    margenes(*inf, 283, 283, 567);

    // Below the name, each caption is 170 high and its value starts at its foot, one twip lower at
    // most: the caption at 2211 has its value at 2381, ending at 2664, and the next caption comes
    // 57 lower, at 2721. The last value ends at 4705, just inside the band's 4710.
    Banda &rh = inf->agregarBanda("Sección4", TipoBanda::EncabezadoInforme, 4710);
    encabezadoCasa(rh);
    agregar(
        rh,
        {
            {"Etiqueta1", etiqueta, 0, 464, 3600, 510, "DOCUMENTO", fExtra18, 0, 0, ""},
            {"EncabezadoLinea2", etiqueta, 7638, 511, 3645, 345, "", fLight1125Bold,
             derecha | identidad, 0, ""},
            {"Documento", etiqueta, 0, 1020, 11340, 453, "", fRegular1575Bold, identidad, 0, ""},
            {"Línea3", linea, 0, 1531, 11300, 0, "", fInforme, punteada, 0, ""},
            {"Paciente", etiqueta, 0, 1586, 7710, 567, "Paciente", fLight2025Bold, identidad, 0,
             ""},
            {"Etiqueta16", etiqueta, 7710, 1586, 3515, 170, "CLINARA NO.", fRegular675, derecha, 0,
             ""},
            {"NoHistoria", etiqueta, 7710, 1757, 3510, 393, "NoHistoria", fLight1575Bold,
             derecha | identidad, 0, ""},
            {"Etiqueta21", etiqueta, 0, 2211, 2835, 170, "DOCUMENTO", fRegular675, 0, 0, ""},
            {"Etiqueta4", etiqueta, 2835, 2211, 2835, 170, "DOCUMENTO NO.", fRegular675, 0, 0, ""},
            {"TipoDocumento", etiqueta, 0, 2381, 2835, 283, "TipoDocumento", fInforme, identidad, 0,
             ""},
            {"NoIdentidad", etiqueta, 2835, 2381, 2835, 283, "NoIdentidad", fInforme, identidad, 0,
             ""},
            {"Etiqueta28", etiqueta, 0, 2721, 2835, 170, "GÉNERO", fRegular675, 0, 0, ""},
            {"Etiqueta23", etiqueta, 2835, 2721, 2835, 170, "ESTADO CIVIL", fRegular675, 0, 0, ""},
            {"Etiqueta19", etiqueta, 5669, 2721, 2835, 170, "FECHA NACIMIENTO", fRegular675, 0, 0,
             ""},
            {"Etiqueta8", etiqueta, 8504, 2721, 2835, 170, "EDAD", fRegular675, 0, 0, ""},
            {"Genero", etiqueta, 0, 2891, 2835, 283, "Genero", fInforme, 0, 0, ""},
            {"EstadoCivil", etiqueta, 2835, 2891, 2835, 283, "EstadoCivil", fInforme, 0, 0, ""},
            {"FechaNacimiento", etiqueta, 5669, 2891, 2835, 283, "FechaNacimiento", fInforme,
             identidad, 0, ""},
            {"Edad", etiqueta, 8504, 2891, 2835, 283, "Edad", fInforme, identidad, 0, ""},
            {"Etiqueta25", etiqueta, 0, 3231, 5669, 170, "OCUPACIÓN", fRegular675, 0, 0, ""},
            {"Etiqueta36", etiqueta, 5669, 3231, 5669, 170, "ASEGURADORA", fRegular675, 0, 0, ""},
            {"Ocupacion", etiqueta, 0, 3402, 5669, 283, "Ocupacion", fInforme, 0, 0, ""},
            {"Entidad", etiqueta, 5669, 3402, 5670, 283, "Entidad", fInforme, 0, 0, ""},
            {"Etiqueta31", etiqueta, 0, 3742, 2835, 170, "TELÉFONO", fRegular675, 0, 0, ""},
            {"Etiqueta32", etiqueta, 2835, 3742, 2835, 170, "TELÉFONO OFICINA", fRegular675, 0, 0,
             ""},
            {"Etiqueta33", etiqueta, 5669, 3742, 2835, 170, "TELÉFONO CELULAR", fRegular675, 0, 0,
             ""},
            {"Telefono", etiqueta, 0, 3912, 2835, 283, "Telefono", fInforme, 0, 0, ""},
            {"TelefonoO", etiqueta, 2835, 3912, 2835, 283, "TelefonoO", fInforme, 0, 0, ""},
            {"TelefonoM", etiqueta, 5669, 3912, 2835, 283, "TelefonoM", fInforme, 0, 0, ""},
            {"Etiqueta3", etiqueta, 0, 4252, 5669, 170, "CORREO ELETRÓNICO", fRegular675, 0, 0, ""},
            {"Correo", etiqueta, 0, 4422, 5669, 283, "Correo", fInforme, 0, 0, ""},
        });

    Banda &ph = inf->agregarBanda("Sección2", TipoBanda::EncabezadoPagina, 106);
    agregar(ph, {{"Línea6", linea, 0, 106, 11300, 0, "", fInforme, punteada, 0, ""}});

    // The height is that of the six slot rows: the last starts at 3071 and takes 519, which ends
    // at 3590. Slots that stay hidden do not make the band lower, since its designed height is its
    // least height.
    Banda &det = inf->agregarBanda("Sección1", TipoBanda::Detalle, 3590);
    for (int i = 0; i < ranurasDisenadas; ++i)
        agregarRanura(det, i);
    // The pictures stand at the right of the rows of 14 slots, whose last column ends at 9827 +
    // 661 = 10488, and below the first row, the only one that reaches over this place.
    const int topsImagen[] = {907, 1192, 1477, 1819, 2104};
    for (int k = 0; k < 5; ++k) {
        const QByteArray n = "Imagen" + QByteArray::number(k + 1);
        agregar(det, {{n.constData(), imagen, 10602, topsImagen[k], 660, 225, "", fInforme,
                       oculto | zoom | borde, plata, ""}});
    }

    Banda &pf = inf->agregarBanda("Sección3", TipoBanda::PiePagina, 510);
    pieCasa(pf, "Etiqueta2");

    // The signature is stacked without gaps: the picture ends at 85 + 1370 = 1455, where both the
    // rule and the first line of text start. Moving one of them means moving the others, and the
    // band's height with the last line, which ends at 1927.
    Banda &rf = inf->agregarBanda("Sección5", TipoBanda::PieInforme, 1929);
    agregar(
        rf,
        {
            {"Línea1", linea, 0, 57, 11300, 0, "", fInforme, punteada, 0, ""},
            {"Etiqueta27", etiqueta, 7323, 85, 567, 236, "FIRMA", fRegular825Bold, 0, 0, ""},
            {"Firma_Img", imagen, 7937, 85, 3024, 1370, "", fInforme, 0, 0, ""},
            {"Etiqueta7", etiqueta, 13, 113, 3785, 227, "%d %t (%P pags)", fLight675, 0, 0, ""},
            {"Etiqueta15", etiqueta, 0, 624, 3798, 227, "INFORMACIÓN DEL DOCUMENTO", fRegular675, 0,
             0, ""},
            {"Etiqueta17", etiqueta, 0, 850, 1134, 170, "Creación:", fRegular675, derecha, 0, ""},
            {"Fecha", etiqueta, 1191, 850, 2607, 170, "Fecha", fRegular675, identidad, 0, ""},
            {"Etiqueta13", etiqueta, 0, 1020, 1134, 170, "Usuario autor:", fRegular675, derecha, 0,
             ""},
            {"Usuario", etiqueta, 1191, 1020, 2607, 170, "Usuario", fRegular675, identidad, 0, ""},
            {"Firma_L1", etiqueta, 7937, 1455, 3212, 240, "", fLight825Bold, 0, 0, ""},
            {"Línea2", linea, 7938, 1455, 3230, 0, "", fInforme, punteada, 0, ""},
            {"Firma_L2", etiqueta, 7937, 1691, 3212, 236, "", fLight825, 0, 0, ""},
        });
    return inf;
}

// Makes sure slot `i` exists and says whether it does. A slot already there is left untouched, so
// it can be called again for the same number without losing what was set on it. A new one is
// hidden and, past the designed slots, lies at the first slot's place until the caller moves it.
bool asegurarRanura(Informe &documento, int i)
{
    Banda *det = documento.banda(3);
    // A report without a detail band at that index, such as one of another layout, gets nothing
    // added, and a negative number is refused before it could reach the place tables.
    if (!det || det->tipo() != TipoBanda::Detalle || i < 0)
        return false;
    // Looking for the title is enough, because agregarRanura adds title, rule and value together.
    if (!det->control(QStringLiteral("Titulo%1").arg(i)))
        agregarRanura(*det, i);
    return true;
}

// Puts a title at the top of the rectangle `campo` and shows it. Only the rectangle's place and
// width count; its height is ignored for the fixed title height. The slot's rule and value are not
// touched, so the caller has to place and show them too.
void ponerTituloRanura(Control &titulo, const QString &texto, const QRect &campo)
{
    titulo.caption = texto;
    titulo.left = campo.x();
    titulo.top = campo.y();
    titulo.width = campo.width();
    titulo.height = altoTituloRanura;
    titulo.visible = true;
}

std::unique_ptr<Informe> APLrepDocumentoPrescripcionC()
{
    auto inf = nuevo("APLrepDocumentoPrescripcionC", codigoPrescripcionC, 7800, "Recordset",
                     fuente(fLight975));
    inf->agregarBanda("Sección2", TipoBanda::EncabezadoPagina, 0);
    // A single tall band holds the whole sheet, between a page header and footer of no height. The
    // last line ends at 11112 + 340 = 11452, which leaves 143 twips blank at the end.
    Banda &det = inf->agregarBanda("Sección1", TipoBanda::Detalle, 11595);
    // The prescription's box, from 2721 to 10545, reaches under the signature at 8731. It does not
    // grow, and the page cut measures it by its lines instead of its box, so a short text leaves
    // the signature room to move up.
    agregar(
        det,
        {
            {"LineaS1", etiqueta, 0, 0, 7200, 675, "Línea superior No. 1", fTahoma975,
             centro | identidad, 0, ""},
            {"LineaS2", etiqueta, 0, 680, 7200, 285, "Línea superior No. 2", fTahoma975,
             centro | identidad, 0, ""},
            {"LineaS3", etiqueta, 0, 964, 7200, 285, "Línea superior No. 3", fTahoma975,
             centro | identidad, 0, ""},
            {"TextoF", etiqueta, 1332, 1530, 5610, 285, "Fecha de la prescripción", fTahoma975,
             identidad | regla, 0, ""},
            {"Titulo1", etiqueta, 0, 1531, 1203, 283, "Fecha:", fLight12Bold, derecha, 0, ""},
            {"Línea1", linea, 1275, 1814, 5669, 0, "", fInforme, punteada, plata, ""},
            {"TextoP", etiqueta, 1332, 2097, 5611, 283, "Nombre del paciente", fTahoma975,
             identidad | regla, 0, ""},
            {"Titulo2", etiqueta, 0, 2098, 1203, 283, "Paciente:", fLight12Bold, derecha, 0, ""},
            {"Línea2", linea, 1275, 2381, 5669, 0, "", fInforme, punteada, plata, ""},
            {"Titulo3", etiqueta, 0, 2609, 482, 390, "R/.", fLight1425Bold, derecha, 0, ""},
            {"TextoPresc", etiqueta, 567, 2721, 6405, 7824, "Prescripción médica", fTahoma975, 0, 0,
             ""},
            {"Firma_Img", imagen, 3968, 8731, 3005, 1361, "", fInforme, oculto, 0, ""},
            {"Firma_L1", etiqueta, 3968, 10091, 3212, 227, "", fSemi975, oculto, 0, ""},
            {"Firma_L2", etiqueta, 3968, 10318, 3212, 227, "", fInforme, oculto, 0, ""},
            {"Línea3", linea, 0, 10644, 6914, 0, "", fInforme, punteada, plata, ""},
            {"LineaF1", etiqueta, 0, 10771, 6914, 340, "Línea inferior No. 1", fTahoma975,
             centro | identidad, 0, ""},
            {"LineaF2", etiqueta, 0, 11112, 6914, 340, "Línea inferior No. 2", fTahoma975,
             centro | identidad, 0, ""},
        });
    // The signature and the footing lines close the sheet.
    unir(det, "Firma", {"Firma_Img", "Firma_L1", "Firma_L2"}, true);
    // Signature and footing stay two pieces, but alzarCierres lifts all closing ones by the same
    // amount. With 11000 twips of room the footing, ending at 11452, is 452 too low; a visible
    // signature at 8731 then rises to 8279, provided the prescription's lines end no lower than
    // that.
    unir(det, "PieHoja", {"Línea3", "LineaF1", "LineaF2"}, true);
    inf->agregarBanda("Sección3", TipoBanda::PiePagina, 0);
    return inf;
}

// A low sheet of 3402 twips with the signature under the text. The report font is given directly,
// not through an IdFuente, but each text row names its own face, so changing it here alters none
// of them.
std::unique_ptr<Informe> APLrepDocumentoPrescripcionL()
{
    auto inf = nuevo("APLrepDocumentoPrescripcionL", codigoPrescripcionL, 7950, "Recordset",
                     {"Arial", 8.25, 400});
    inf->agregarBanda("Sección2", TipoBanda::EncabezadoPagina, 0);
    Banda &det = inf->agregarBanda("Sección1", TipoBanda::Detalle, 3402);
    agregar(det, {
                     {"TextoF", etiqueta, 570, 513, 4025, 345, "Fecha", fTahoma825,
                      identidad | regla, 0, ""},
                     {"TextoP", etiqueta, 572, 853, 5384, 330, "Nombre del paciente", fTahoma825,
                      identidad | regla, 0, ""},
                     {"TextoPresc", etiqueta, 570, 1193, 7134, 345, "Prescripción médica",
                      fTahoma825, 0, 0, ""},
                     {"Firma_Img", imagen, 607, 1531, 3005, 1361, "", fInforme, oculto, 0, ""},
                     {"Firma_L1", etiqueta, 607, 2892, 3212, 227, "", fSemi975, oculto, 0, ""},
                     {"Firma_L2", etiqueta, 607, 3118, 3212, 227, "", fLight975, oculto, 0, ""},
                 });
    // Only the signature closes this sheet. While its three controls are hidden the band has no
    // closing piece, and the page cut treats it like any other band.
    unir(det, "Firma", {"Firma_Img", "Firma_L1", "Firma_L2"}, true);
    inf->agregarBanda("Sección3", TipoBanda::PiePagina, 0);
    return inf;
}

std::unique_ptr<Informe> APLrepDocumentoImagenes()
{
    auto inf =
        nuevo("APLrepDocumentoImagenes", codigoImagenes, 11387, "Recordset", fuente(fLight975));
    margenes(*inf, 250, 283, 567);
    // The report header is left without height and the heading goes in the page header instead, so
    // that patient and document are named again on each page of pictures.
    inf->agregarBanda("Sección4", TipoBanda::EncabezadoInforme, 0);

    Banda &ph = inf->agregarBanda("Sección2", TipoBanda::EncabezadoPagina, 2295);
    encabezadoCasa(ph);
    agregar(ph, {
                    {"Etiqueta4", etiqueta, 0, 464, 3600, 510, "IMÁGENES", fExtra18, 0, 0, ""},
                    {"EncabezadoLinea2", etiqueta, 7638, 511, 3645, 345, "", fLight1125Bold,
                     derecha | identidad, 0, ""},
                    {"Documento", etiqueta, 0, 1067, 11340, 453, "", fRegular1575Bold, identidad, 0,
                     ""},
                    {"Línea4", linea, 0, 1578, 11300, 0, "", fInforme, punteada, 0, ""},
                    {"Etiqueta16", etiqueta, 7710, 1633, 3515, 170, "CLINARA NO.", fRegular675,
                     derecha, 0, ""},
                    {"Paciente", etiqueta, 0, 1654, 7701, 567, "Paciente", fLight2025Bold,
                     identidad, 0, ""},
                    {"NoHistoria", etiqueta, 7701, 1795, 3496, 378, "NoHistoria", fLight1575Bold,
                     derecha | identidad, 0, ""},
                    {"Línea2", linea, 0, 2220, 11291, 0, "", fInforme, punteada, 0, ""},
                });

    // The height ends exactly with the lowest name, that of picture 7: 7155 + 287 = 7442.
    Banda &det = inf->agregarBanda("Sección1", TipoBanda::Detalle, 7442);
    const int lefts[] = {189, 2371, 4553};
    // Three rows 2511 apart. A picture 2133 high ends where its name starts, as 2511 + 2133 = 4644
    // in the second row, so these tops and those of the names have to change together.
    const int topsImagen[] = {0, 2511, 5022};
    const int topsTitulo[] = {2133, 4644, 7155};
    const int altosTitulo[] = {236, 283, 283};
    for (int k = 1; k <= 9; ++k) {
        // Numbers start at 1 to match the control names, hence the k - 1: picture 5 falls in row
        // 1, column 1, at left 2371 and top 2511.
        const int fila = (k - 1) / 3, columna = (k - 1) % 3;
        const QByteArray n = QByteArray::number(k);
        // Kept in variables because the rows point into them until agregar returns.
        const QByteArray img = "Image" + n, tit = "Titulo" + n;
        agregar(
            det,
            {
                {img.constData(), imagen, lefts[columna], topsImagen[fila], k == 7 ? 2040 : 2039,
                 k == 7 ? 2121 : 2133, "", fInforme, oculto | zoom | borde, plata, ""},
                {tit.constData(), etiqueta, lefts[columna], topsTitulo[fila], 2039,
                 k == 7 ? 287 : altosTitulo[fila], "Titulo", fRegular9, oculto | identidad, 0, ""},
            });
        // A picture and its name under it print on one page.
        unir(det, QStringLiteral("Imagen%1").arg(k),
             {QString::fromUtf8(img), QString::fromUtf8(tit)});
    }

    Banda &pf = inf->agregarBanda("Sección3", TipoBanda::PiePagina, 502);
    pieCasa(pf, "Etiqueta2");

    Banda &rf = inf->agregarBanda("Sección5", TipoBanda::PieInforme, 1237);
    agregar(
        rf,
        {
            {"Línea1", linea, 0, 57, 11300, 0, "", fInforme, punteada, 0, ""},
            {"Etiqueta8", etiqueta, 13, 113, 3785, 227, "%d %t (%P pags)", fLight675, 0, 0, ""},
            {"Etiqueta15", etiqueta, 0, 614, 3780, 236, "INFORMACIÓN DEL DOCUMENTO", fRegular675, 0,
             0, ""},
            {"Etiqueta17", etiqueta, 0, 850, 1134, 189, "Creación:", fRegular675, derecha, 0, ""},
            {"Fecha", etiqueta, 1229, 850, 2551, 189, "Fecha", fRegular675, identidad, 0, ""},
            {"Etiqueta13", etiqueta, 0, 1039, 1134, 189, "Usuario autor:", fRegular675, derecha, 0,
             ""},
            {"Usuario", etiqueta, 1229, 1039, 2551, 189, "Usuario", fRegular675, identidad, 0, ""},
        });
    return inf;
}

// Unlike the other layouts, this one has text boxes bound to columns: maquetarBanda fills them
// from the data row it is given, and they print empty without one. Its labels print their captions
// as usual.
std::unique_ptr<Informe> APLrepPaciente()
{
    auto inf = nuevo("APLrepPaciente", codigoPaciente, 11340, "Paciente", fuente(fLight975));
    margenes(*inf, 283, 283, 567);
    inf->agregarBanda("Sección4", TipoBanda::EncabezadoInforme, 0);

    Banda &ph = inf->agregarBanda("Sección2", TipoBanda::EncabezadoPagina, 1080);
    encabezadoCasa(ph);
    agregar(ph, {
                    {"EncabezadoLinea2", etiqueta, 7638, 511, 3645, 345, "", fLight1125Bold,
                     derecha | identidad, 0, ""},
                    {"Etiqueta2", etiqueta, 0, 283, 3405, 510, "PACIENTE", fExtra18, 0, 0, ""},
                    {"Línea2", linea, 0, 1075, 11300, 0, "", fInforme, punteada, 0, ""},
                });

    // The height ends with the notes' box, 11339 + 340 = 11679. The notes are the lowest control,
    // so when they grow they push nothing and only lengthen the band.
    Banda &det = inf->agregarBanda("Sección1", TipoBanda::Detalle, 11679);
    // The photo's frame lies behind the photo.
    agregar(det, {
                     {"Forma1", forma, 8957, 113, 2041, 2154, "", fInforme, 0, plata, ""},
                     {"EtiquetaImagen", imagen, 8957, 113, 2041, 2154, "", fInforme, zoom, 0, ""},
                     {"Texto4", texto, 0, 226, 8504, 690, "", fLight24Bold, identidad, 0, "Nombre"},
                 });

    // Each value under its caption label, 170 twips higher at the same left.
    struct Valor {
        // Name of the text box, then the column it prints. The name also serves as the group that
        // ties the box to its caption, so it must be unique in the table.
        const char *texto, *campo;
        int left, top, width;
        const char *etiqueta, *caption;
        // Top of the caption, or 0 to have it worked out from the value's top. The insurer row
        // gives 9694 because its captions lie 171 above 9865, not 170.
        int topEtiqueta;
    };
    // A column named here must match the data row's field: QSqlRecord gives an invalid value, not
    // an error, for a name it does not hold.
    static const Valor valores[] = {
        {"Texto3", "NoHistoria", 0, 1361, 2835, "Etiqueta5", "CLINARA NO.", 0},
        {"Texto7", "Identificacion", 2835, 1361, 2835, "Etiqueta21", "DOCUMENTO", 0},
        {"Texto10", "NoIdentificacion", 5669, 1361, 2835, "Etiqueta26", "DOCUMENTO NO.", 0},
        {"Texto11", "Genero", 0, 1927, 2835, "Etiqueta28", "GÉNERO", 0},
        {"Texto6", "EstadoCivil", 2835, 1927, 2835, "Etiqueta23", "ESTADO CIVIL", 0},
        {"Texto5", "FechaNacimiento", 0, 2494, 2835, "Etiqueta19", "FECHA NACIMIENTO", 0},
        {"Texto8", "LugarNacimiento", 5669, 2494, 5669, "Etiqueta22", "LUGAR NACIMIENTO", 0},
        {"Texto9", "Ocupacion", 0, 3061, 5669, "Etiqueta25", "OCUPACIÓN", 0},
        {"Texto33", "Remitido", 5669, 3061, 5669, "Etiqueta48", "REMITIDO", 0},
        {"Texto16", "Contacto", 0, 4195, 5669, "Etiqueta35", "CONTACTAR", 0},
        {"Texto1", "Telefono", 0, 4762, 2835, "Etiqueta31", "TELÉFONO", 0},
        {"Texto13", "TelefonoOficina", 2835, 4762, 2835, "Etiqueta32", "TELÉFONO OFICINA", 0},
        {"Texto14", "TelefonoMovil", 5669, 4762, 2835, "Etiqueta33", "TELÉFONO CELULAR", 0},
        {"Texto15", "TelefonoOtro", 8504, 4762, 2835, "Etiqueta34", "TELÉFONO OTRO", 0},
        {"Texto17", "CorreoE", 0, 5329, 5669, "Etiqueta36", "CORREO ELETRÓNICO", 0},
        {"Texto19", "Direccion", 0, 5896, 5669, "Etiqueta37", "DIRECCIÓN", 0},
        {"Texto18", "LugarResidencia", 5669, 5896, 2835, "Etiqueta41", "LUGAR", 0},
        {"Texto24", "Zona", 8504, 5896, 2835, "Etiqueta40", "ZONA", 0},
        {"Texto21", "Responsable", 0, 7030, 5669, "Etiqueta17",
         "RESPONSABLE O CONTACTO DE EMERGENCIA", 0},
        {"Texto27", "ResponsableParentesco", 5669, 7030, 2835, "Etiqueta30", "PARENTÉSCO", 0},
        {"Texto28", "ResponsableTelefono", 8504, 7030, 2835, "Etiqueta42", "TELÉFONO", 0},
        {"Texto32", "Acompañante", 0, 7597, 5669, "Etiqueta47", "ACOMPAÑANTE", 0},
        {"Texto31", "AcompañanteTelefono", 5669, 7597, 2835, "Etiqueta46", "TELÉFONO", 0},
        {"Texto25", "NombreMadre", 0, 8164, 5669, "Etiqueta27", "NOMBRE MADRE", 0},
        {"Texto26", "NombrePadre", 0, 8731, 5669, "Etiqueta29", "NOMBRE PADRE", 0},
        {"Texto29", "Entidad", 0, 9865, 5669, "Etiqueta44", "ENTIDAD", 9694},
        {"Texto30", "Vinculacion", 5669, 9865, 2835, "Etiqueta45", "VINCULACIÓN", 9694},
        {"Texto12", "NoAfiliacion", 8504, 9865, 2835, "Etiqueta50", "NO. AFILIACIÓN", 9694},
        {"Texto20", "EPS", 0, 10431, 5669, "Etiqueta38", "EPS :", 0},
        {"Texto22", "EPSVinculacion", 5669, 10431, 2835, "Etiqueta39", "VINCULACIÓN", 0},
    };
    // The columns that say who the patient is.
    const auto esIdentidad = [](const char *campo) {
        // The names are C strings, so they are compared by content with qstrcmp; == would compare
        // only their addresses. A column listed here gets the `identidad` flag and shrinks to fit
        // its box.
        for (const char *c :
             {"NoHistoria", "Identificacion", "NoIdentificacion", "FechaNacimiento"})
            if (qstrcmp(campo, c) == 0)
                return true;
        return false;
    };
    for (const Valor &v : valores) {
        // One caption and one value for each row. Texto3 at 1361 has its caption at 1361 - 170 =
        // 1191, ending just where the value starts. The v. members share their names with the type
        // constants, and the plain `etiqueta` and `texto` are still the types.
        agregar(det, {
                         {v.etiqueta, etiqueta, v.left, v.topEtiqueta ? v.topEtiqueta : v.top - 170,
                          v.width, 170, v.caption, fRegular675, 0, 0, ""},
                         {v.texto, texto, v.left, v.top, v.width, 340, "", fLight1125,
                          esIdentidad(v.campo) ? identidad : 0u, 0, v.campo},
                     });
        // Without this group a page break could fall between a caption and its value, leaving the
        // caption alone at the foot of the page.
        unir(det, QString::fromUtf8(v.texto),
             {QString::fromUtf8(v.etiqueta), QString::fromUtf8(v.texto)});
    }
    // The age is a label, so it prints its caption and reads no column. The notes are the only
    // text here that grows: laid out 1000 high in a box of 340, they add 660 and the band ends at
    // 12339.
    agregar(
        det,
        {
            {"Etiqueta3", etiqueta, 2835, 2324, 2835, 170, "EDAD", fRegular675, 0, 0, ""},
            {"EtiquetaEdad", etiqueta, 2835, 2494, 2835, 340, "Edad", fLight1125, identidad, 0, ""},
            {"Etiqueta14", etiqueta, 0, 3515, 11339, 340, "CONTACTO", fExtra12, 0, 0, ""},
            {"Etiqueta13", etiqueta, 0, 6350, 11339, 340, "OTRAS PERSONAS", fExtra12, 0, 0, ""},
            {"Etiqueta43", etiqueta, 0, 9184, 11339, 340, "ASEGURADORAS", fExtra12, 0, 0, ""},
            {"Etiqueta1", etiqueta, 0, 10885, 11339, 340, "NOTAS", fExtra12, 0, 0, ""},
            {"Texto34", texto, 0, 11339, 11339, 340, "", fLight1125, crece, 0, "Notas"},
        });
    // A heading or caption prints on the page of the value under it.
    unir(det, "Edad", {"Etiqueta3", "EtiquetaEdad"});
    // The group keeps the heading with the first line of the notes; later lines may still go on to
    // the next page, since a growing text breaks between its lines.
    unir(det, "Notas", {"Etiqueta1", "Texto34"});

    Banda &pf = inf->agregarBanda("Sección3", TipoBanda::PiePagina, 510);
    pieCasa(pf, "Etiqueta4");

    Banda &rf = inf->agregarBanda("Sección5", TipoBanda::PieInforme, 397);
    agregar(rf, {
                    {"Línea1", linea, 0, 57, 11300, 0, "", fInforme, punteada, 0, ""},
                    {"Etiqueta7", etiqueta, 8050, 113, 3232, 227, "%d %t (%P pags)", fLight675,
                     derecha, 0, ""},
                });
    return inf;
}

// Makes a new report for a layout code, owned by the caller. An unknown code gives a null pointer,
// so the result has to be checked before use. A new layout needs its case here to be reachable by
// code.
std::unique_ptr<Informe> crearInforme(int codigo)
{
    switch (codigo) {
    case codigoPaciente:
        return APLrepPaciente();
    case codigoDocumento:
        return APLrepDocumento();
    case codigoPrescripcionC:
        return APLrepDocumentoPrescripcionC();
    case codigoPrescripcionL:
        return APLrepDocumentoPrescripcionL();
    case codigoImagenes:
        return APLrepDocumentoImagenes();
    default:
        return nullptr;
    }
}

} // namespace engine
