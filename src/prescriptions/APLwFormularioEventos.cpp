// The designer's events: fields, drop-downs, previews, tabs and the print pop-up.
#include "prescriptions/APLwFormulario.h"

#include "prescriptions/AccionesImpresion.h"

#include "core/Regional.h"
#include "data/Sesion.h"
#include "documents/DisenoHoja.h"
#include "documents/HojaPrescripcion.h"
#include "prescriptions/FormaBorde.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/EtiquetaIdentidad.h"
#include "ui/FocoCampos.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/ListaFlotante.h"
#include "ui/Mensajes.h"
#include "ui/Propiedades.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>
#include <QTreeWidget>
#include <QtMath>

#include <algorithm>

namespace prescriptions
{

namespace
{

constexpr ui::ColorVB kPestanaOtra = ui::paleta::kRojoFalta;
constexpr int kEscalaAncho = 428; // twips per centimetre across the pre-printed preview
constexpr int kEscalaAlto = 360;  // and down
// The width of the heading line samples of the computer-printed preview.
constexpr double kAnchoLineaComputador = 5700;
constexpr int kGrupoFechaPaciente = 3; // the date and patient labels of both previews

QColor vb(ui::ColorVB c)
{
    return ui::vbColor(c);
}

void imagenLista(ui::BotonPlano *b, bool foco)
{
    b->setImagen(ui::Iconos::imagen("ico16x16", foco ? "icoDownFocus" : "icoDown"));
}

// A sample showing how `impresa` prints, the paper's twips scaled by `escala`.
void mostrarImpresa(ui::EtiquetaIdentidad *etiqueta, const printing::LineaHojaImpresa &impresa,
                    const QSizeF &escala)
{
    if (impresa.caja.isEmpty()) {
        etiqueta->setPapel(std::nullopt);
        return;
    }
    const QFontMetricsF fm(impresa.fuente);
    const QSizeF caja(impresa.caja.width(),
                      std::max(impresa.caja.height(), fm.height() * double(impresa.lineas.size())));
    const QSizeF porPixel = escala / ui::Twips::porPixel;
    // Whole pixels, and one more, so that no glyph's edge is cut.
    etiqueta->resize(qCeil(caja.width() * porPixel.width()) + 1,
                     qCeil(caja.height() * porPixel.height()) + 1);
    etiqueta->setPapel(
        ui::EtiquetaIdentidad::Papel{impresa.lineas, impresa.bases, impresa.fuente, porPixel});
}

} // namespace

void APLwFormulario::conectar()
{
    for (int i = 1; i <= 2; ++i) {
        connect(TabBoton[i], &QAbstractButton::clicked, this, [this, i] { TabBoton_Click(i); });
        connect(BotonImprimirOpcionesOPT[i], &QAbstractButton::clicked, this,
                [this, i] { BotonImprimirOpcionesOPT_Click(i); });
        connect(ItemListBoton2[i], &QAbstractButton::clicked, this,
                [this, i] { ItemListBoton2_Click(i); });
    }
    for (int i = 1; i <= 3; ++i)
        connect(BotonImprimirOpcionesBTN[i], &QAbstractButton::clicked, this,
                [this, i] { BotonImprimirOpcionesBTN_Click(i); });
    for (int i = 1; i <= 4; ++i) {
        connect(ItemList[i], &QLineEdit::textChanged, this, [this, i] { ItemList_Change(i); });
        connect(ItemListBoton[i], &QAbstractButton::clicked, this,
                [this, i] { ItemListBoton_Click(i); });
    }
    for (int i = 1; i <= 13; ++i)
        connect(ItemText[i], &QLineEdit::textChanged, this, [this, i] { ItemText_Change(i); });
    for (int i = 6; i <= 13; ++i) {
        connect(ItemIncrementUP[i], &QAbstractButton::clicked, this,
                [this, i] { ItemIncrementUP_Click(i); });
        connect(ItemIncrementDW[i + 10], &QAbstractButton::clicked, this,
                [this, i] { ItemIncrementDW_Click(i + 10); });
    }
    connect(ItemListResultadosLista, &QTreeWidget::itemClicked, this,
            [this] { ItemListResultadosLista_Elegir(); });
    connect(ItemCheck1, &QCheckBox::toggled, this, [this] { ItemCheck1_Click(); });
    connect(BotonAplicar, &QAbstractButton::clicked, this, [this] { guardarDesdeBoton(false); });
    connect(BotonGuardar, &QAbstractButton::clicked, this, [this] { guardarDesdeBoton(true); });
    connect(BotonImprimir, &QAbstractButton::clicked, this, [this] { BotonImprimir_Click(); });

    // The design-time texts, through their change handlers so that the
    // previews follow them.
    const char *const posiciones[] = {"1,0", "1,0", "1,0", "2,0", "1,0", "3,0", "10,0", "10,0"};
    for (int i = 6; i <= 13; ++i)
        ItemText[i]->setText(QString::fromUtf8(posiciones[i - 6]));
    ItemList[4]->setText("Vertical");
    TabBoton_Click(1);
}

bool APLwFormulario::eventFilter(QObject *objeto, QEvent *evento)
{
    // The window sees every key first (help, closing, the apostrophe).
    if (VentanaSecundaria::eventFilter(objeto, evento))
        return true;
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const int texto = ui::indiceEn(ItemText, 14, objeto);
        if (texto >= 6) {
            // Only digits, the decimal marks and editing keys reach a position.
            const QString t = tecla->text();
            if (t.size() == 1 && t.at(0).isPrint() && !t.at(0).isDigit() && t != "," && t != ".")
                return true;
            return false;
        }
        const int lista = ui::indiceEn(ItemList, 5, objeto);
        if (lista > 0)
            return ItemList_KeyDown(lista, tecla->key());
        if (objeto == ItemListResultadosLista &&
            (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            ItemListResultadosLista_Elegir();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress: {
        if (auto *etiqueta = qobject_cast<QLabel *>(objeto); etiqueta && grupoDe(etiqueta) > 0) {
            seleccionarElemento(etiqueta);
            return false;
        }
        const int lista = ui::indiceEn(ItemList, 5, objeto);
        if (lista > 0 && ItemList[lista]->isReadOnly() && ItemList[lista]->text().isEmpty()) {
            ItemListBoton_Click(lista);
            return true;
        }
        if (objeto == this || objeto == TabContenido[1] || objeto == TabContenido[2] ||
            objeto == VistaPreviaFormulario[1] || objeto == VistaPreviaFormulario[2] ||
            objeto == Formulario_Titulo1 || objeto == Formulario_Titulo2 ||
            objeto == Formulario_Titulo3)
            ocultarResultados();
        return false;
    }
    case QEvent::MouseButtonDblClick:
        if (objeto == ItemList[3]) {
            ItemListBoton_Click(3);
            return true;
        }
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        ui::repartirFoco(objeto, evento, camposConFoco());
        return false;
    default:
        return false;
    }
}

ui::CamposConFoco APLwFormulario::camposConFoco()
{
    ui::CamposConFoco c;
    c.textos = ItemText;
    c.cantidadTextos = 14;
    c.alTexto = [this](int i, bool entra) { entra ? ItemText_GotFocus(i) : ItemText_LostFocus(i); };
    c.listas = ItemList;
    c.cantidadListas = 5;
    c.alLista = [this](int i, bool entra) { entra ? ItemList_GotFocus(i) : ItemList_LostFocus(i); };
    c.resultados = ItemListResultadosLista;
    c.alResultados = [this](bool entra) {
        entra ? ItemListResultadosLista_GotFocus() : ItemListResultadosLista_LostFocus();
    };
    return c;
}

// --- Preview element groups ---------------------------------------------------------------

QVector<QLabel *> APLwFormulario::grupo(int numero) const
{
    switch (numero) {
    case 1:
        return {Formulario_Linea[1]};
    case 2:
        return {Formulario_Linea[2], Formulario_Linea[3], Formulario_Linea[4], Formulario_Linea[5]};
    case kGrupoFechaPaciente:
        return {Formulario_TextoF[1], Formulario_TextoF[2], Formulario_TextoP[1],
                Formulario_TextoP[2]};
    case 4:
        return {Formulario_TextoPresc[1], Formulario_TextoPresc[2]};
    default:
        return {};
    }
}

QVector<QLabel *> APLwFormulario::etiquetasSeleccionables() const
{
    QVector<QLabel *> todas;
    for (int g = 1; g <= 4; ++g)
        todas += grupo(g);
    return todas;
}

int APLwFormulario::grupoDe(const QLabel *etiqueta) const
{
    for (int g = 1; g <= 4; ++g)
        if (grupo(g).contains(const_cast<QLabel *>(etiqueta)))
            return g;
    return 0;
}

void APLwFormulario::seleccionarElemento(QLabel *etiqueta)
{
    ocultarResultados();
    seleccionarGrupo(grupoDe(etiqueta), etiqueta);
}

void APLwFormulario::seleccionarGrupo(int numero, QLabel *origen)
{
    if (numero <= 0)
        return;
    const QVector<QLabel *> elegidas = grupo(numero);
    for (QLabel *l : etiquetasSeleccionables())
        l->setAutoFillBackground(elegidas.contains(l));
    m_elementoSeleccion = numero;
    // Showing the group's own font and size is no choice to warn about.
    const QScopedValueRollback<bool> sinAviso(m_cargando, true);
    const QString tag = origen->property(ui::kTag).toString();
    ItemList[1]->setText(fuenteDeTag(tag));
    const int puntos = puntosDeTag(tag);
    if (puntos > 0)
        ItemList[2]->setText(QString::number(puntos));
}

void APLwFormulario::aplicarFuente(QLabel *etiqueta, const QString &fuente, int puntos)
{
    const bool linea = grupoDe(etiqueta) <= 2;
    QFont f = ui::fuente(fuente, puntos, linea);
    f.setItalic(false);
    etiqueta->setFont(f);
    etiqueta->setProperty(ui::kTag, tagFuente(fuente, puntos));
    // Heading and footer lines print on the computer sheet alone.
    colocarMuestras(linea ? kHojaComputador : kHojaComputador | kHojaPreimpresa);
}

APLwFormulario::RetenerMuestras::RetenerMuestras(APLwFormulario &ventana) : m_ventana(ventana)
{
    ++m_ventana.m_muestrasRetenidas;
}

APLwFormulario::RetenerMuestras::~RetenerMuestras()
{
    if (--m_ventana.m_muestrasRetenidas == 0 && m_ventana.m_muestrasPendientes)
        m_ventana.colocarMuestras(m_ventana.m_muestrasPendientes);
}

void APLwFormulario::colocarMuestras(int hojas)
{
    if (m_muestrasRetenidas > 0) {
        m_muestrasPendientes |= hojas;
        return;
    }
    // Not before the window has its previews and the fields the sheet is read from.
    if (!Formulario_TextoF[1] || !Formulario_TextoP[1] || !Formulario_TextoPresc[2] ||
        !ItemList[4] || !ItemText[13])
        return;
    m_muestrasPendientes = 0;
    // The samples show the one-line texts as paper prints them, from the
    // print's own layout of the sheet, made once for all of them: the lines
    // it breaks them into, at the size it shrinks them to, in the room it
    // gives them. Computer sheet: at one scale, the paper's heading width to
    // the preview's, the date and patient standing where the preview places
    // them and each heading and footer line centred where the preview centres
    // it. Pre-printed sheet: at the preview's scale across and down, where
    // the designer places them.
    for (int i = 1; i <= 2; ++i) {
        if (!(hojas & (1 << i)))
            continue;
        printing::HojaPrescripcionDatos d = hojaDe(i);
        d.fecha.texto = Formulario_TextoF[i]->text();
        d.paciente.texto = Formulario_TextoP[i]->text();
        const printing::LineasHojaImpresas impresas = printing::lineasDeHoja(d);
        const double anchoPapel = impresas.lineas[0].caja.width();
        const QSizeF escala =
            i == 1 ? QSizeF(1, 1) * (anchoPapel > 0 ? kAnchoLineaComputador / anchoPapel : 1.0)
                   : QSizeF(kEscalaAncho, kEscalaAlto) / ui::Twips::porCentimetro;
        mostrarImpresa(Formulario_TextoF[i], impresas.fecha, escala);
        mostrarImpresa(Formulario_TextoP[i], impresas.paciente, escala);
        if (i != 1)
            continue;
        for (int k = 1; k <= 5; ++k) {
            ui::EtiquetaIdentidad *l = Formulario_Linea[k];
            // Its centre stays where it is: halving the width keeps it.
            const int centro = l->x() + l->width() / 2;
            mostrarImpresa(l, impresas.lineas[k - 1], escala);
            l->move(centro - l->width() / 2, l->y());
        }
    }
}

// --- Drop-downs -----------------------------------------------------------------------------

void APLwFormulario::proUI_ListasCargar()
{
    m_listas = listasFormulario(data::sesion().ZUVGLvSesionFecha);
}

void APLwFormulario::proUI_ItemListResultados(int lista)
{
    QStringList textos;
    for (const FilaLista &f : std::as_const(m_listas))
        if (f.lista == lista)
            textos << f.texto;
    ui::ListaFlotante::llenar(ItemListResultadosLista, textos);
}

void APLwFormulario::aplicarFormatoFecha(const QString &formato)
{
    const QString fecha = core::Format(data::sesion().ZUVGLvSesionFecha, formato);
    for (int i = 1; i <= 2; ++i) {
        Formulario_TextoF[i]->setText(fecha);
    }
    colocarMuestras();
    ItemList[3]->setProperty(ui::kTag, formato);
}

void APLwFormulario::ponerFilaLista(int lista, const QString &fila)
{
    ItemList[lista]->setText(fila);
    // A long date row does not fit the field: its format is read from the
    // row itself, never from the cut text.
    if (lista == 3 && ItemList[3]->text() != fila)
        aplicarFormatoFecha(formatoDeTexto(fila));
}

void APLwFormulario::ItemList_Change(int indice)
{
    const QString texto = ItemList[indice]->text();
    if (texto.isEmpty())
        return;
    // A font or size for a whole group: its samples laid out once.
    const RetenerMuestras retenidas(*this);
    switch (indice) {
    case 1: {
        const int tamano = leerPuntos(ItemList[2]->text());
        for (QLabel *l : grupo(m_elementoSeleccion)) {
            // With the size emptied the label keeps its own.
            const int puntos = tamano > 0 ? tamano : puntosDeTag(l->property(ui::kTag).toString());
            aplicarFuente(l, texto, puntos);
        }
        if (m_elementoSeleccion == kGrupoFechaPaciente)
            avisarSiFechaNoCabe();
        break;
    }
    case 2: {
        const int puntos = leerPuntos(texto);
        if (puntos <= 0)
            return;
        const QString nombre = ItemList[1]->text();
        for (QLabel *l : grupo(m_elementoSeleccion))
            aplicarFuente(l,
                          nombre.isEmpty() ? fuenteDeTag(l->property(ui::kTag).toString()) : nombre,
                          puntos);
        if (m_elementoSeleccion == kGrupoFechaPaciente)
            avisarSiFechaNoCabe();
        break;
    }
    case 3:
        aplicarFormatoFecha(formatoDeTexto(texto));
        avisarSiFechaNoCabe();
        break;
    case 4:
        aplicarOrientacion(texto);
        break;
    default:
        break;
    }
}

void APLwFormulario::aplicarOrientacion(const QString &texto)
{
    QFrame *v = VistaPreviaFormulario[2];
    if (texto == QLatin1String("Vertical"))
        ui::Twips::colocar(v, 7530, 1860, 6000, 7560);
    else
        ui::Twips::colocar(v, 6060, 2450, 8988, 5050);
    Formulario_Fondo[2]->setGeometry(v->rect());
    colocarMuestras(kHojaPreimpresa);
    avisarSiFechaNoCabe();
}

bool APLwFormulario::ItemList_KeyDown(int indice, int tecla)
{
    switch (ui::ListaFlotante::teclaDelCampo(tecla)) {
    case ui::ListaFlotante::Tecla::Abrir:
        ItemListBoton_Click(indice);
        return true;
    case ui::ListaFlotante::Tecla::Vaciar:
        // A field the user types in deletes as usual.
        if (!ItemList[indice]->isReadOnly())
            return false;
        ItemList[indice]->clear();
        return true;
    case ui::ListaFlotante::Tecla::Ninguna:
        break;
    }
    return false;
}

void APLwFormulario::ItemListBoton_Click(int indice)
{
    ZUVFRMvListaAbierta = indice;
    FormaBorde *borde = ItemListBorde[indice];
    QRect r = borde->geometry();
    if (borde->parentWidget() != this)
        r.translate(borde->parentWidget()->pos());
    const int ancho = r.width();
    proUI_ItemListResultados(indice);
    // As high as its rows, up to eight of them; the rest scroll.
    const int filas = qBound(1, ItemListResultadosLista->topLevelItemCount(), 8);
    const int alto =
        filas * qMax(1, ItemListResultadosLista->sizeHintForRow(0)) + ui::Twips::aPixeles(90);
    ItemListResultados->setGeometry(r.left(), r.bottom() + 1 + ui::Twips::aPixeles(15), ancho,
                                    alto);
    ItemListResultadosBorde->setGeometry(ItemListResultados->rect());
    ItemListResultadosLista->setGeometry(ui::Twips::aPixeles(15), ui::Twips::aPixeles(15),
                                         ancho - ui::Twips::aPixeles(45),
                                         alto - ui::Twips::aPixeles(45));
    ItemListResultadosLista->setColumnWidth(0, ancho - ui::Twips::aPixeles(400));
    ItemListResultados->raise();
    ItemListResultados->show();
    ItemListResultadosLista->setFocus(Qt::OtherFocusReason);
}

void APLwFormulario::ItemListResultadosLista_Elegir()
{
    const QList<QTreeWidgetItem *> elegidas = ItemListResultadosLista->selectedItems();
    if (elegidas.isEmpty() || ZUVFRMvListaAbierta <= 0)
        return;
    const int lista = ZUVFRMvListaAbierta;
    ponerFilaLista(lista, elegidas.first()->text(0));
    // Focus first: hiding the focused list would hand it to the next field.
    ItemList[lista]->setFocus(Qt::OtherFocusReason);
    ItemListResultados->hide();
}

// The open list's field keeps its focus look while its list has the focus.
void APLwFormulario::ItemListResultadosLista_GotFocus()
{
    if (ZUVFRMvListaAbierta > 0) {
        ItemListBorde[ZUVFRMvListaAbierta]->setColorBorde(FormaBorde::kFoco);
        imagenLista(ItemListBoton[ZUVFRMvListaAbierta], true);
    }
    ItemListResultadosBorde->setColorBorde(FormaBorde::kFoco);
}

void APLwFormulario::ItemListResultadosLista_LostFocus()
{
    if (ZUVFRMvListaAbierta > 0) {
        ItemListBorde[ZUVFRMvListaAbierta]->setColorBorde(FormaBorde::kNormal);
        imagenLista(ItemListBoton[ZUVFRMvListaAbierta], false);
    }
    ItemListResultadosBorde->setColorBorde(FormaBorde::kNormal);
    ItemListResultados->hide();
}

void APLwFormulario::ocultarResultados()
{
    if (ItemListResultados->isHidden())
        return;
    // Hiding the focused list would hand the focus to whatever comes next.
    if (ItemListResultadosLista->hasFocus() && ZUVFRMvListaAbierta > 0)
        ItemList[ZUVFRMvListaAbierta]->setFocus(Qt::OtherFocusReason);
    ItemListResultados->hide();
}

void APLwFormulario::ItemList_GotFocus(int indice)
{
    if (!ItemList[indice]->isReadOnly())
        ItemList[indice]->selectAll();
    ItemListBorde[indice]->setColorBorde(FormaBorde::kFoco);
    imagenLista(ItemListBoton[indice], true);
}

void APLwFormulario::ItemList_LostFocus(int indice)
{
    ItemListBorde[indice]->setColorBorde(FormaBorde::kNormal);
    imagenLista(ItemListBoton[indice], false);
}

void APLwFormulario::ItemListBoton2_Click(int indice)
{
    QString texto = ItemList[2]->text();
    if (indice == 1 ? subirPuntos(&texto) : bajarPuntos(&texto))
        ItemList[2]->setText(texto);
}

// --- Fields -------------------------------------------------------------------------------

void APLwFormulario::ItemText_Change(int indice)
{
    const QString texto = ItemText[indice]->text();
    if (indice <= 5) {
        Formulario_Linea[indice]->setText(texto);
        colocarMuestras(kHojaComputador);
        return;
    }
    // What typing a place passes through stays as typed, the element where it
    // was; leaving the field says what is wrong with it.
    if (!core::medidaEnCurso(texto)) {
        ItemText[indice]->setText(Posicion::reemplazo());
        return;
    }
    double cm = 0;
    if (Posicion::escritos(texto, &cm))
        mirarPosicion(indice);
}

void APLwFormulario::mirarPosicion(int indice)
{
    // A pasted "1e9" or a grouped thousand moves the element no further than
    // four digits would: the check on leaving refuses it anyway.
    constexpr float kLejos = 9999.0f;
    const float cm = std::clamp(Posicion::valor(ItemText[indice]->text()), -kLejos, kLejos);
    const bool ancho = indice % 2 == 0; // left positions and the width run across
    const int pixeles = ui::Twips::aPixeles(double(cm) * (ancho ? kEscalaAncho : kEscalaAlto));
    QLabel *elemento = indice <= 7   ? Formulario_TextoF[2]
                       : indice <= 9 ? Formulario_TextoP[2]
                                     : Formulario_TextoPresc[2];
    QRect r = elemento->geometry();
    switch (indice) {
    case 6:
    case 8:
    case 10:
        r.moveLeft(pixeles);
        break;
    case 7:
    case 9:
    case 11:
        r.moveTop(pixeles);
        break;
    case 12:
        r.setWidth(pixeles);
        break;
    default:
        r.setHeight(pixeles);
        break;
    }
    elemento->setGeometry(r);
    colocarMuestras(kHojaPreimpresa);
}

bool APLwFormulario::ItemText_Validate(int indice)
{
    const QString texto = ItemText[indice]->text();
    if (!Posicion::aceptable(texto)) {
        ItemBorde[indice]->setColorBorde(FormaBorde::kFalta);
        return false;
    }
    ItemText[indice]->setText(Posicion::texto(Posicion::valor(texto)));
    return true;
}

void APLwFormulario::lucirFoco(int indice)
{
    if (indice <= 5) {
        Formulario_Linea[indice]->setFrameShape(QFrame::Box);
        seleccionarElemento(Formulario_Linea[indice]);
    } else {
        seleccionarElemento(indice <= 7   ? Formulario_TextoF[2]
                            : indice <= 9 ? Formulario_TextoP[2]
                                          : Formulario_TextoPresc[2]);
    }
    ItemText[indice]->selectAll();
    ItemBorde[indice]->setColorBorde(FormaBorde::kFoco);
}

void APLwFormulario::ItemText_GotFocus(int indice)
{
    // Given back after a refused value: the focus never really left it.
    if (m_retenerFoco == indice) {
        m_retenerFoco = 0;
        return;
    }
    lucirFoco(indice);
}

void APLwFormulario::ItemText_LostFocus(int indice)
{
    if (indice >= 6) {
        // Leaving for another control of this window checks the value first;
        // the spinners and the size steps take no focus, so they check nothing.
        QWidget *destino = QApplication::focusWidget();
        if (destino && destino->window() == this) {
            QLineEdit *campo = ItemText[indice];
            const ui::Salida salida = ui::juzgarAlSalir(campo, nullptr, [this, indice] {
                if (!ItemText_Validate(indice))
                    return false;
                // A place the date, its neighbour or the text moved to may
                // leave the date no room.
                ItemBorde[indice]->setColorBorde(FormaBorde::kNormal);
                avisarFechaTrasSalir();
                return true;
            });
            if (salida == ui::Salida::Rechazada) {
                m_retenerFoco = indice;
                ui::volverConMotivo(campo, Posicion::motivo(tituloPosicion(indice), campo->text()),
                                    ui::IconoMensaje::Exclamacion);
                return;
            }
            // Left because another place's refusal took the focus back:
            // nothing is judged or said of this one.
            if (salida == ui::Salida::SinJuicio)
                ItemBorde[indice]->setColorBorde(FormaBorde::kNormal);
            return;
        }
    } else {
        Formulario_Linea[indice]->setFrameShape(QFrame::NoFrame);
    }
    ItemBorde[indice]->setColorBorde(FormaBorde::kNormal);
}

void APLwFormulario::volverAlRechazo(int indice)
{
    // Now, outside a focus change: the field takes the focus back, then says
    // why, and keeps its text selected for typing over.
    QLineEdit *campo = ItemText[indice];
    ui::avisarYVolver(campo, Posicion::motivo(tituloPosicion(indice), campo->text()),
                      ui::IconoMensaje::Exclamacion);
}

QString APLwFormulario::tituloPosicion(int indice) const
{
    return ItemTitulo[indice]->text().remove('&');
}

void APLwFormulario::ItemIncrementUP_Click(int indice)
{
    pasarPosicion(indice, true);
}

void APLwFormulario::ItemIncrementDW_Click(int indice)
{
    pasarPosicion(indice - 10, false);
}

void APLwFormulario::pasarPosicion(int campo, bool arriba)
{
    // The spinners take no focus: a place typed in another box, which the
    // box would refuse on leaving, is judged as a click away from it would
    // judge it, and nothing steps.
    for (int j = 6; j <= 13; ++j) {
        if (j == campo || !ItemText[j]->hasFocus())
            continue;
        if (!ItemText_Validate(j)) {
            volverAlRechazo(j);
            return;
        }
        ItemBorde[j]->setColorBorde(FormaBorde::kNormal);
    }
    QString texto = ItemText[campo]->text();
    if (arriba ? Posicion::subir(&texto) : Posicion::bajar(&texto))
        ItemText[campo]->setText(texto);
    // A place still refused keeps its mark, and the date's room is told
    // once the place is one the sheet takes.
    if (!Posicion::aceptable(texto)) {
        ItemBorde[campo]->setColorBorde(FormaBorde::kFalta);
        return;
    }
    lucirFoco(campo);
    avisarSiFechaNoCabe();
}

void APLwFormulario::ItemCheck1_Click()
{
    const QString texto =
        QString("Nombre del paciente") + (ItemCheck1->isChecked() ? " - No. Identificación" : "");
    for (int i = 1; i <= 2; ++i) {
        Formulario_TextoP[i]->setText(texto);
    }
    colocarMuestras();
}

// --- Tabs, buttons and the print pop-up ---------------------------------------------------

void APLwFormulario::TabBoton_Click(int indice)
{
    ocultarResultados();
    for (int i = 1; i <= 2; ++i) {
        ui::BotonPlano *t = TabBoton[i];
        const bool elegida = i == indice;
        const QRect r = ui::Twips::dePixeles(t->geometry());
        ui::Twips::colocar(t, r.left(), elegida ? 930 : 1050, r.width(), elegida ? 675 : 555);
        if (elegida)
            t->setColores(ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco),
                          vb(kPestanaOtra), vb(kPestanaOtra));
        else
            t->setColores(vb(kPestanaOtra), vb(kPestanaOtra), ui::vbColor(ui::paleta::kBlanco),
                          ui::vbColor(ui::paleta::kBlanco));
        TabContenido[i]->setVisible(elegida);
        VistaPreviaFormulario[i]->setVisible(elegida);
    }
    m_formularioIndice = indice;
    // The other sheet places the date elsewhere.
    avisarSiFechaNoCabe();
}

void APLwFormulario::guardarDesdeBoton(bool cerrar)
{
    bool guardado;
    {
        ui::CursorEspera espera;
        guardado = proFormDatos_Guardar();
    }
    // Stored as asked; the date that would print cut is still told.
    if (guardado)
        avisarSiFechaNoCabe();
    if (guardado && cerrar)
        close();
}

void APLwFormulario::BotonImprimir_Click()
{
    const QRect b = BotonImprimir->geometry();
    BotonImprimirOpciones->move(b.left(), b.top() - BotonImprimirOpciones->height());
    BotonImprimirOpciones->raise();
    BotonImprimirOpciones->setVisible(BotonImprimirOpciones->isHidden());
}

void APLwFormulario::BotonImprimirOpcionesOPT_Click(int indice)
{
    lucirAlineacion(BotonImprimirOpcionesOPT, indice);
    data::sesion().ZUVGLvPrefPrescripcionesImpCentro = indice == 1;
    BotonImprimirOpciones->hide();
}

void APLwFormulario::BotonImprimirOpcionesBTN_Click(int indice)
{
    BotonImprimirOpciones->hide();
    if (proFormDatos_Validar())
        accionImpresion(*this, indice, [this](bool pantalla, bool escoger) {
            proFormDatos_Imprimir(pantalla, escoger);
        });
}

} // namespace prescriptions
