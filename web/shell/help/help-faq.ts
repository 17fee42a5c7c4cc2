import { BookOpen, Download, Settings, WifiOff, type LucideIcon } from 'lucide-react';

export interface HelpFaqEntry {
  icon: LucideIcon;
  q: string;
  a: string;
}

export const HELP_FAQ: readonly HelpFaqEntry[] = [
  {
    icon: Download,
    q: '¿Cómo uso un libro sin internet?',
    a: 'En Biblioteca o Descargas toca "Descargar" en el libro o fascículo. Cuando diga "Descargado" podrás abrirlo sin conexión.',
  },
  {
    icon: WifiOff,
    q: 'No tengo conexión y no veo todo el contenido',
    a: 'Sin internet solo aparece lo que ya descargaste. Conéctate una vez para descargar lo que necesites.',
  },
  {
    icon: BookOpen,
    q: '¿Dónde están el audio, la lengua de señas y la audiodescripción?',
    a: 'Dentro de cada libro: el botón de audio lee la página, el botón de video muestra la Lengua de Señas Velesta y el de información describe la ilustración.',
  },
  {
    icon: Settings,
    q: '¿Puedo cambiar el tamaño de letra o el contraste?',
    a: 'Sí. En Ajustes → Lectura y accesibilidad, o desde el panel de accesibilidad dentro de cada lector. Se aplica en toda la app.',
  },
];
