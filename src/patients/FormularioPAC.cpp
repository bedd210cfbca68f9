/*
 * Builds the controls of the patient page and hands them out by item number. The constructor makes
 * the toolbar, fills the page from the block and title tables, and then seats the form inside a
 * page frame it creates. Item numbers index both the tables and the widget vectors, so the two
 * must stay in step. Edits leave as signals carrying the item number, and an event filter turns
 * presses on empty areas into clicVacio. The destructor announces itself first, while the controls
 * still exist.
 */
#include "patients/FormularioPAC.h"
#include "patients/ConstantesPAC.h"
#include "patients/MarcoPaginaPAC.h"

#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Iconos.h"
#include "ui/Propiedades.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace patients
{

namespace
{

// The designed titles and limits of the text items (0: several lines, no limit).
struct ItemTexto {
    // The letter after "&" is an Alt shortcut; it reaches the editor because the title label has
    // that editor as its buddy.
    const char *titulo;
    // This also picks the editor class: above 0 gives a QLineEdit, 0 a QPlainTextEdit, for which
    // itemLinea returns null.
    int limite;
    bool requerido;
};
// Entry 0 is filler so that item n sits at index n; the photo's title is set in nuevaFoto instead.
const ItemTexto kItemsTexto[FormularioPAC::kTextos + 1] = {
    {"", 0, false},
    {"&Clinara No.", 15, true},
    {"Documento &No.", 15, true},
    {"&Primer nombre", 20, true},
    {"&Otros nombres", 20, false},
    {"P&rimer apellido", 20, true},
    {"O&tros apellidos", 20, false},
    {"&Fecha de nacimiento", 10, true},
    {"&Teléfono principal", 20, true},
    {"Teléfono &oficina", 20, false},
    {"Teléfono cel&ular", 20, false},
    {"Teléfono &otro", 20, false},
    {"Correo &electrónico", 50, false},
    {"Dirección de &residencia y barrio", 50, true},
    {"No. de &afiliación (Carnet)", 20, false},
    {"Generales", 0, false},
    {"Reservadas | NO se imprimen o se muestran en otro lugar", 0, false},
};

// There is no limit here: lengths and read-only state are chosen by item number in nuevoItemLista.
struct ItemLista {
    const char *titulo;
    bool requerido;
};
// Moving an entry means changing kBloques and the number tests in nuevoItemLista as well, since
// the index is the item's identity.
const ItemLista kItemsLista[FormularioPAC::kListas + 1] = {
    {"", false},
    {"&Documento de identidad", true},
    {"&Género", true},
    {"&Estado civil", true},
    {"Lu&gar de nacimiento (Ciudad)", true},
    {"Oc&upación", true},
    {"&Remitido por o a través de", false},
    {"&Al contactar, comunicarse con", false},
    {"Lu&gar de residencia (Ciudad)", true},
    {"&Zona de residencia", true},
    {"Nombre de &responsable o contacto de emergencia", true},
    {"Tipo de paren&tesco", true},
    {"No. &telefónico", true},
    {"Nombre de &acompañante", false},
    {"No. &telefónico", false},
    {"Nombre de la madre | En caso ser necesario", false},
    {"Nombre del padre | En caso ser necesario", false},
    {"Enti&dad por la cual SERÁ atendido", true},
    {"&Vinculación a la entidad", true},
    {"EP&S", false},
    {"Vinc&ulación EPS", false},
};

// The page's order: the items of each block, then the section that follows.
// Positive numbers are text items, negative ones list items.
const QVector<QVector<int>> kBloques = {
    {1, -1, 2, 3, 4, 5, 6, -2, -3, 7, -4, -5, -6},
    {-7, 8, 9, 10, 11, 12, 13, -8, -9},
    {-10, -11, -12, -13, -14, -15, -16},
    {-17, -18, 14, -19, -20},
    {15, 16},
};
// There is one title fewer than there are blocks: kSecciones[b - 1] stands above block b, and
// block 0 has none.
const char *const kSecciones[] = {"CONTACTO", "PERSONAS", "ASEGURADORA", "NOTAS"};

// Builds object names in control-array style: "ModuloPAC_FormTTL" with 2 gives
// "ModuloPAC_FormTTL(2)".
QString indexado(const char *nombre, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i);
}

// The button belongs to padre, but the caller still has to put it in a layout.
ui::BotonPlano *nuevoBoton(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *b = new ui::BotonPlano(texto, padre);
    b->setObjectName(nombre);
    // A click must not take the focus away from the field being filled in.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// The page is built before the frame exists, so the form is complete when it is seated. The frame
// starts without a parent and stays so until a window places it, a case the destructor checks for.
FormularioPAC::FormularioPAC()
{
    setObjectName("ModuloPAC_FormContenido");
    ui::fondo(this, ui::paleta::kBlanco);
    resize(ui::Twips::aPixeles(kAnchoPagina), ui::Twips::aPixeles(kAltoPagina));
    construirBarra();
    construirPagina(this);
    auto *marco = new MarcoPaginaPAC;
    m_marco = marco;
    m_pagina = marco->pagina();
    // Adding the form to this layout reparents it, so from here on deleting the frame deletes the
    // form too.
    m_pagina->layout()->addWidget(this);
    m_encabezado = marco->encabezado();
    m_desplazamiento = marco->desplazamiento();
    vigilarClics(marco);
}

FormularioPAC::~FormularioPAC()
{
    // This has to come first: directly connected slots run now, while the controls are alive.
    // FotoPAC, for one, drops its form pointer here.
    Q_EMIT desmontando();
    // A toolbar the main window hosts goes with the form, and so does a page
    // frame no window placed (unless that frame is what is deleting the form).
    delete m_barra.data();
    if (QWidget *marco = m_marco.data(); marco && !marco->parent() && !marco->isAncestorOf(this))
        marco->deleteLater();
}

// The toolbar starts as a child of the form and may be reparented by a host. m_barra is a
// QPointer, so if the host destroys the toolbar first, the destructor deletes null, which does
// nothing.
void FormularioPAC::construirBarra()
{
    // Hidden until a main window hosts it.
    m_barra = new QFrame(this);
    m_barra->setObjectName("ModuloPAC_BRRContenido");
    m_barra->hide();
    auto *capa = new QHBoxLayout(m_barra);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(2);
    const char *textos[] = {"Nuevo paciente", "Eliminar", "Imprimir"};
    for (int i = 0; i < 3; ++i) {
        // The array counts from 0, names and boton() from 1: i = 0 is "ModuloPAC_BRRBTN(1)",
        // returned by boton(1).
        m_brr[i] = nuevoBoton(m_barra, indexado("ModuloPAC_BRRBTN", i + 1), textos[i]);
        capa->addWidget(m_brr[i]);
    }
    m_guardar = nuevoBoton(m_barra, "ModuloPAC_BRRBTN_G", "Guardar");
    m_cancelar = nuevoBoton(m_barra, "ModuloPAC_BRRBTN_C", "Cancelar");
    capa->addWidget(m_guardar);
    capa->addWidget(m_cancelar);
    for (ui::BotonPlano *b : {m_brr[0], m_brr[1], m_brr[2], m_guardar, m_cancelar}) {
        b->setColores(ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco),
                      ui::vbColor(ui::paleta::kVerde), ui::vbColor(ui::paleta::kVerdeClaro));
        b->setMinimumWidth(ui::Twips::aPixeles(1500));
    }
}

// Builds one bordered item and records its editor, title and border under n, which must lie within
// 1 to kTextos because the vectors are indexed directly. The returned frame has no parent until
// the caller adds it to a layout.
QWidget *FormularioPAC::nuevoItemTexto(int n, const QString &titulo, int limite, bool requerido)
{
    auto *borde = new QFrame;
    borde->setObjectName(indexado("ModuloPAC_Form_ItemBorde", n));
    borde->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *capa = new QVBoxLayout(borde);
    capa->setContentsMargins(6, 3, 6, 3);
    capa->setSpacing(1);
    auto *t = new QLabel(titulo, borde);
    t->setObjectName(indexado("ModuloPAC_Form_ItemTitulo", n));
    ui::marcarRequerido(t, requerido);
    QWidget *editor = nullptr;
    if (limite > 0) {
        auto *linea = new QLineEdit(borde);
        // The limit also cuts text set from code: a 25-character first name given to ponerTexto
        // keeps its first 20.
        linea->setMaxLength(limite);
        if (n == 7)
            linea->setToolTip(QStringLiteral("dd/mm/aaaa"));
        // The surrounding border already draws the box.
        linea->setFrame(false);
        // textChanged also fires for setText, so filling the form from code emits textoCambiado
        // just as typing does.
        connect(linea, &QLineEdit::textChanged, this, [this, n] { Q_EMIT textoCambiado(n); });
        editor = linea;
    } else {
        auto *varias = new QPlainTextEdit(borde);
        varias->setFrameShape(QFrame::NoFrame);
        // Tab moves on to the next control instead of inserting a tab character into the notes.
        varias->setTabChangesFocus(true);
        varias->setFixedHeight(ui::Twips::aPixeles(1500));
        connect(varias, &QPlainTextEdit::textChanged, this, [this, n] { Q_EMIT textoCambiado(n); });
        editor = varias;
    }
    editor->setObjectName(indexado("ModuloPAC_Form_ItemText", n));
    ponerTag(editor, QString());
    t->setBuddy(editor);
    capa->addWidget(t);
    capa->addWidget(editor);
    m_textos[n] = editor;
    m_titulosTexto[n] = t;
    m_bordesTexto[n] = borde;
    return borde;
}

// Works like nuevoItemTexto, but the editor is a QLineEdit for every number and shares its row
// with a button. What may be typed, how much, and the hints all depend on n.
QWidget *FormularioPAC::nuevoItemLista(int n, const QString &titulo, bool requerido)
{
    auto *borde = new QFrame;
    borde->setObjectName(indexado("ModuloPAC_Form_ItemListBorde", n));
    borde->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *capa = new QVBoxLayout(borde);
    capa->setContentsMargins(6, 3, 6, 3);
    capa->setSpacing(1);
    auto *t = new QLabel(titulo, borde);
    t->setObjectName(indexado("ModuloPAC_Form_ItemListTitulo", n));
    // A title with a note after "|" goes on two lines where a narrow page
    // leaves its column too little room for one.
    t->setWordWrap(titulo.contains(QLatin1Char('|')));
    ui::marcarRequerido(t, requerido);
    auto *fila = new QHBoxLayout;
    fila->setContentsMargins(0, 0, 0, 0);
    auto *editor = new QLineEdit(borde);
    editor->setObjectName(indexado("ModuloPAC_Form_ItemList", n));
    editor->setFrame(false);
    ponerTag(editor, QString());
    // The fixed lists are picked, never typed.
    static const QVector<int> soloLista = {1, 2, 3, 9, 11, 17, 18, 20};
    // Read-only stops typing only: ponerTextoLista can still write here, and listaCambiada is
    // still emitted.
    editor->setReadOnly(soloLista.contains(n));
    // These items and the two groups below take a length limit; together with soloLista they cover
    // 1 to 20 once each. A new list item needs a place in one of the groups.
    static const QVector<int> largo50 = {6, 7, 10, 13, 15, 16, 19};
    if (largo50.contains(n))
        editor->setMaxLength(50);
    else if (n == 12 || n == 14)
        editor->setMaxLength(20);
    else if (n == 4 || n == 5 || n == 8)
        editor->setMaxLength(kLargoListaEscrita);
    if (n == 4)
        editor->setToolTip(
            QStringLiteral("Escriba y presione ENTER para buscar. Opcional escoger del listado"));
    else if (n == 8)
        editor->setToolTip(
            QStringLiteral("Escriba y presione ENTER para buscar. Necesario escoger del listado"));
    connect(editor, &QLineEdit::textChanged, this, [this, n] { Q_EMIT listaCambiada(n); });
    auto *boton = nuevoBoton(borde, indexado("ModuloPAC_Form_ItemListBoton", n), QString());
    // The hint follows the way the item is filled: 4 searches and accepts free text, 5 and 8
    // search but require a pick, the others name the F4 key.
    if (n == 4)
        boton->setToolTip(QStringLiteral(
            "Escriba y haga clic AQUÍ para buscar. Es opcional escoger del listado"));
    else if (n == 5 || n == 8)
        boton->setToolTip(QStringLiteral("Escriba y presione ENTER o haga clic AQUÍ para buscar. "
                                         "Es necesario escoger del listado"));
    else
        boton->setToolTip(QStringLiteral("F4"));
    // With the button's size fixed, the editor takes the rest of the row.
    boton->setFixedSize(ui::Twips::aPixeles(300), ui::Twips::aPixeles(300));
    t->setBuddy(editor);
    fila->addWidget(editor);
    fila->addWidget(boton);
    capa->addWidget(t);
    capa->addLayout(fila);
    m_listas[n] = editor;
    m_botonesLista[n] = boton;
    m_titulosLista[n] = t;
    m_bordesLista[n] = borde;
    return borde;
}

// Titles are appended, and seccion(n) reads position n - 1, so calls must come in order with n =
// 1, 2, 3 and so on, as construirPagina makes them.
QWidget *FormularioPAC::nuevaSeccion(int n, const QString &titulo)
{
    auto *s = new QLabel(titulo);
    s->setObjectName(indexado("ModuloPAC_FormTTL", n));
    QFont f = s->font();
    f.setBold(true);
    // A 10 point font becomes 12 point.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    s->setFont(f);
    // The top margin sets the title apart from the block above it.
    s->setContentsMargins(0, ui::Twips::aPixeles(240), 0, 0);
    m_secciones.append(s);
    return s;
}

// The photo takes slot 0 of the title and border vectors. Slot 0 of m_textos stays null, so
// texto(0) returns an empty string.
QWidget *FormularioPAC::nuevaFoto()
{
    auto *borde = new QFrame;
    borde->setObjectName(indexado("ModuloPAC_Form_ItemBorde", 0));
    borde->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *capa = new QVBoxLayout(borde);
    capa->setContentsMargins(6, 3, 6, 3);
    auto *t = new QLabel("Imagen", borde);
    t->setObjectName(indexado("ModuloPAC_Form_ItemTitulo", 0));
    ui::marcarRequerido(t, false);
    m_titulosTexto[0] = t;
    m_bordesTexto[0] = borde;
    m_fotoFondo = new QFrame(borde);
    m_fotoFondo->setObjectName("ModuloPAC_Form_ItemImageFondo");
    // FotoPAC scales each picture to the size of this frame, so changing it changes how large
    // photos are shown.
    m_fotoFondo->setFixedSize(ui::Twips::aPixeles(2400), ui::Twips::aPixeles(2700));
    auto *capaFondo = new QVBoxLayout(m_fotoFondo);
    capaFondo->setContentsMargins(0, 0, 0, 0);
    m_foto = new QLabel(m_fotoFondo);
    m_foto->setObjectName("ModuloPAC_Form_ItemImage");
    m_foto->setAlignment(Qt::AlignCenter);
    // The pixmap arrives already scaled with its proportions kept; letting the label stretch it
    // would distort the face.
    m_foto->setScaledContents(false);
    // FotoPAC later keeps the path of the shown picture in this tag.
    ponerTag(m_foto, QString());
    capaFondo->addWidget(m_foto);
    // Both widgets need it: FotoPAC hides the label when there is no photo, and the mouse then
    // meets the background.
    ui::Iconos::manoEn(m_fotoFondo);
    ui::Iconos::manoEn(m_foto);
    auto *botones = new QHBoxLayout;
    m_fotoAdd = nuevoBoton(borde, "ModuloPAC_Form_ItemImageBotonAdd", "Agregar");
    m_fotoDel = nuevoBoton(borde, "ModuloPAC_Form_ItemImageBotonDel", "Quitar");
    botones->addWidget(m_fotoAdd);
    botones->addWidget(m_fotoDel);
    capa->addWidget(t);
    capa->addWidget(m_fotoFondo, 0, Qt::AlignHCenter);
    capa->addLayout(botones);
    return borde;
}

QWidget *FormularioPAC::nuevosAdjuntos()
{
    m_pestana = new QFrame;
    m_pestana->setObjectName("ModuloPAC_TabContenido");
    // Lets eventFilter see presses on the empty parts of the tab.
    m_pestana->installEventFilter(this);
    auto *capa = new QVBoxLayout(m_pestana);
    capa->setContentsMargins(0, 0, 0, 0);
    auto *botones = new QHBoxLayout;
    const char *textos[] = {"Insertar plantilla", "Agregar archivo", "Abrir", "Renombrar",
                            "Eliminar"};
    // Counting from 1 matches the object names and botonAdjuntos: i = 2 takes textos[1], "Agregar
    // archivo", and is returned by botonAdjuntos(2).
    for (int i = 1; i <= 5; ++i) {
        ui::BotonPlano *b =
            nuevoBoton(m_pestana, indexado("ModuloPAC_Form_DocsAd_BTN", i), textos[i - 1]);
        m_btnAdjuntos.append(b);
        botones->addWidget(b);
    }
    m_avisoAdjuntos = new QLabel(m_pestana);
    m_avisoAdjuntos->setObjectName("ModuloPAC_Form_DocsAd_InfoLBL");
    m_avisoAdjuntos->setWordWrap(true);
    m_avisoAdjuntos->setText(QStringLiteral(
        "Los documentos NO PUEDEN ser modificados. Al abrirlos, cualquier cambio que realice NO "
        "SE CONSERVARÁ documento."));
    m_renombrar = new QFrame(m_pestana);
    m_renombrar->setObjectName("ModuloPAC_Form_DocsAd_BTNRenameFRM");
    auto *capaRenombrar = new QHBoxLayout(m_renombrar);
    capaRenombrar->setContentsMargins(0, 0, 0, 0);
    m_renombrarTexto = new QLineEdit(m_renombrar);
    m_renombrarTexto->setObjectName("ModuloPAC_Form_DocsAd_BTNRenameTXT");
    m_renombrarTexto->setMaxLength(30);
    m_renombrarAplicar =
        nuevoBoton(m_renombrar, "ModuloPAC_Form_DocsAd_BTNRenameBTNfrm", "Aplicar");
    m_renombrarAplicar->setImagen(ui::Iconos::imagen("ico16x16", "icoCheckSI"));
    capaRenombrar->addWidget(m_renombrarTexto, 1);
    capaRenombrar->addWidget(m_renombrarAplicar);
    // A hidden widget takes no room in the layout, so the rename row leaves no gap until it is
    // shown.
    m_renombrar->hide();
    m_marcoAdjuntos = new QFrame(m_pestana);
    m_marcoAdjuntos->setObjectName("ModuloPAC_Form_DocsAd_ListadoFRM");
    auto *capaMarco = new QVBoxLayout(m_marcoAdjuntos);
    capaMarco->setContentsMargins(0, 0, 0, 0);
    m_adjuntos = new ui::Rejilla(m_marcoAdjuntos);
    m_adjuntos->setObjectName("ModuloPAC_Form_DocsAd_ListadoLST");
    // The figure equals kAltoPlantillas, which colocarPlantillas uses for the browser's height;
    // change both together.
    m_adjuntos->setMinimumHeight(ui::Twips::aPixeles(3000));
    capaMarco->addWidget(m_adjuntos);
    capa->addLayout(botones);
    capa->addWidget(m_renombrar);
    capa->addWidget(m_avisoAdjuntos);
    capa->addWidget(m_marcoAdjuntos);
    return m_pestana;
}

// The frame is a child of the page but not part of its grid, so its position must be set by hand.
// Qt stacks later children above earlier ones, so it has to be created after the items it should
// cover.
QFrame *FormularioPAC::nuevoMarcoEmergente(QWidget *pagina, const char *nombre)
{
    // A white box in front of the page, with a one-pixel column layout.
    auto *marco = new QFrame(pagina);
    marco->setObjectName(nombre);
    marco->setFrameStyle(QFrame::Box | QFrame::Plain);
    ui::fondo(marco, ui::paleta::kBlanco);
    // A plain frame draws its line in the WindowText colour, which is what ponerColor sets.
    ponerColor(marco, ui::paleta::kGrisBorde);
    // The one-pixel margin keeps the content off the border line.
    auto *capa = new QVBoxLayout(marco);
    capa->setContentsMargins(1, 1, 1, 1);
    return marco;
}

void FormularioPAC::nuevoNavegadorPlantillas(QWidget *pagina)
{
    // It opens over the page above the tab's buttons, so it lives on the
    // page, outside the tab's layout.
    m_plantillas = nuevoMarcoEmergente(pagina, "ModuloPAC_Form_DocsAd_Plantillas");
    // The cast holds because nuevoMarcoEmergente installs a QVBoxLayout on each frame it makes.
    auto *capa = static_cast<QVBoxLayout *>(m_plantillas->layout());
    m_plantillasLista = new ui::Rejilla(m_plantillas);
    m_plantillasLista->setObjectName("ModuloPAC_Form_DocsAd_PlantillasLST");
    capa->addWidget(m_plantillasLista);
    // No geometry is set here: colocarPlantillas has to run before the browser is shown.
    m_plantillas->hide();
}

// Works from the current positions of the widgets, so it needs a page already laid out and must be
// called again if the layout moves.
void FormularioPAC::colocarPlantillas()
{
    // Left edge at button 1, bottom edge at its top; as wide as the list of
    // attached files and as high as that list's least height.
    const QWidget *boton = botonAdjuntos(1);
    const QPoint esquina = boton->mapTo(m_plantillas->parentWidget(), QPoint(0, 0));
    // Both edges are measured in the tab's coordinates: a right edge at 700 and a button starting
    // at 0 give a width of 700.
    const int ancho = m_marcoAdjuntos->mapTo(m_pestana, QPoint(m_marcoAdjuntos->width(), 0)).x() -
                      boton->mapTo(m_pestana, QPoint(0, 0)).x();
    const int alto = ui::Twips::aPixeles(kAltoPlantillas);
    // Going up by the height puts the bottom edge on the button: with its top at 900 and a height
    // of 200, the box runs from 700 to 900.
    m_plantillas->setGeometry(esquina.x(), esquina.y() - alto, ancho, alto);
}

// Fills the grid row by row from kBloques, with fila as the next row in use and columna as the
// next free item column. The pop-up frames are made last so that they stack above the items.
void FormularioPAC::construirPagina(QWidget *contenido)
{
    auto *rejilla = new QGridLayout(contenido);
    const int margen = ui::Twips::aPixeles(240);
    rejilla->setContentsMargins(margen, margen, margen, margen);
    rejilla->setHorizontalSpacing(ui::Twips::aPixeles(120));
    rejilla->setVerticalSpacing(ui::Twips::aPixeles(90));
    // Two columns of items; the photo and the age beside the first rows.
    int fila = 0;
    // The photo covers rows 0 to 3 and the age row 4, all within the seven rows of the first
    // block. A first block under five rows would push a section title, which spans three columns,
    // into them.
    rejilla->addWidget(nuevaFoto(), 0, 2, 4, 1, Qt::AlignTop);
    m_edad = new QLabel(contenido);
    m_edad->setObjectName("ModuloPAC_Form_ItemEdad");
    m_edad->setWordWrap(true);
    rejilla->addWidget(m_edad, 4, 2, Qt::AlignTop);
    for (int b = 0; b < kBloques.size(); ++b) {
        if (b > 0)
            rejilla->addWidget(nuevaSeccion(b, kSecciones[b - 1]), fila++, 0, 1, 3);
        int columna = 0;
        for (int item : kBloques.at(b)) {
            // The sign selects table and builder: 7 is text item 7, -10 is list item 10.
            QWidget *w = item > 0
                             ? nuevoItemTexto(item, kItemsTexto[item].titulo,
                                              kItemsTexto[item].limite, kItemsTexto[item].requerido)
                             : nuevoItemLista(-item, kItemsLista[-item].titulo,
                                              kItemsLista[-item].requerido);
            // The notes and the long titles take the whole width.
            const bool ancho = item == 15 || item == 16 || item == 13 || item == -10;
            // A wide item needs both columns, so a half-filled row is closed first and its second
            // cell stays empty. With the present order each wide item already starts at column 0;
            // this matters when kBloques is rearranged.
            if (ancho && columna > 0) {
                ++fila;
                columna = 0;
            }
            rejilla->addWidget(w, fila, columna, 1, ancho ? 2 : 1);
            columna += ancho ? 2 : 1;
            // The row is full, after two normal items or one wide one.
            if (columna >= 2) {
                columna = 0;
                ++fila;
            }
        }
        // A block with a half-filled last row still ends that row. The first block's 13 items end
        // at row 6, column 0, so fila becomes 7, "CONTACTO" takes row 7 and the next items start
        // at row 8.
        if (columna > 0)
            ++fila;
    }
    rejilla->addWidget(nuevosAdjuntos(), fila++, 0, 1, 3);
    nuevoNavegadorPlantillas(contenido);
    // The focused list paints its frame kGrisAzulado.
    m_listasMarco = nuevoMarcoEmergente(contenido, "ModuloPAC_Form_Listas");
    auto *capaListas = static_cast<QVBoxLayout *>(m_listasMarco->layout());
    m_listasLista = new QListWidget(m_listasMarco);
    m_listasLista->setObjectName("ModuloPAC_Form_ListasLST");
    capaListas->addWidget(m_listasLista);
    m_listasMarco->hide();
    // fila is now the first unused row; giving it the stretch sends spare height below the content
    // instead of spreading the items apart.
    rejilla->setRowStretch(fila, 1);
    // The two item columns share spare width equally, while the photo column, with no stretch,
    // gets none of it.
    rejilla->setColumnStretch(0, 1);
    rejilla->setColumnStretch(1, 1);
    // contenido is the form itself, so the form filters its own events, which eventFilter tests as
    // objeto == this.
    contenido->installEventFilter(this);
}

// value() gives null for a number out of range, and the cast gives null for an editor of several
// lines, so callers must check.
QLineEdit *FormularioPAC::itemLinea(int n) const
{
    return qobject_cast<QLineEdit *>(m_textos.value(n));
}

// Reads either kind of editor; a number without an editor gives an empty string, the same as an
// empty field.
QString FormularioPAC::texto(int n) const
{
    QWidget *w = m_textos.value(n);
    if (auto *l = qobject_cast<QLineEdit *>(w))
        return l->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    return QString();
}

void FormularioPAC::ponerTexto(int n, const QString &texto)
{
    QWidget *w = m_textos.value(n);
    if (auto *l = qobject_cast<QLineEdit *>(w))
        l->setText(texto);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        // setPlainText resets the cursor and the undo history and signals a change even for equal
        // text. QLineEdit signals only a real difference, so the branch above needs no such test.
        if (p->toPlainText() != texto)
            p->setPlainText(texto);
    }
}

// As with texto, an unknown number and an empty field both give an empty string.
QString FormularioPAC::textoLista(int n) const
{
    QLineEdit *l = m_listas.value(n);
    return l ? l->text() : QString();
}

void FormularioPAC::ponerTextoLista(int n, const QString &texto)
{
    if (QLineEdit *l = m_listas.value(n))
        l->setText(texto);
}

// A null widget gives 0, which is also the number for black.
ui::ColorVB FormularioPAC::color(const QWidget *w)
{
    return w ? ui::vbColor(w->palette().color(QPalette::WindowText)) : 0;
}

void FormularioPAC::ponerColor(QWidget *w, ui::ColorVB color)
{
    if (!w)
        return;
    // Starting from the widget's own palette leaves its other colours as they are.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ui::vbColor(color));
    // A text box's own text; a frame's colour must not reach the boxes inside it.
    if (qobject_cast<QLineEdit *>(w))
        p.setColor(QPalette::Text, ui::vbColor(color));
    w->setPalette(p);
}

// The tag is a dynamic property; a null object or one never tagged reads as an empty string.
QString FormularioPAC::tag(const QObject *o)
{
    return o ? o->property(ui::kTag).toString() : QString();
}

void FormularioPAC::ponerTag(QObject *o, const QString &tag)
{
    if (o)
        o->setProperty(ui::kTag, tag);
}

// A second call for the same widget does nothing, so a window can register its frame again without
// duplicate entries.
void FormularioPAC::vigilarClics(QWidget *parte)
{
    if (!parte || m_partesVacias.contains(parte))
        return;
    parte->installEventFilter(this);
    m_partesVacias.append(parte);
    // A frame that goes before the form must not be looked for afterwards.
    connect(parte, &QObject::destroyed, this, [this](QObject *o) { m_partesVacias.removeAll(o); });
}

// Only watches: the press goes on to its target as usual. Qt passes a press that a widget ignores
// up to its parent, so a click on a title label counts as empty too, and one click can emit
// clicVacio more than once when several watched widgets contain each other. Slots must tolerate
// repeats.
bool FormularioPAC::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonPress &&
        (objeto == this || objeto == m_pestana || m_partesVacias.contains(objeto)))
        Q_EMIT clicVacio();
    return QFrame::eventFilter(objeto, evento);
}

} // namespace patients
